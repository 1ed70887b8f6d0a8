-- Blank.dat: an empty database without any table.  Ravel copies it to start a new output
-- file before it adds its first table.
--
-- Nothing is created here; the VACUUM writes the database header, so that an empty but
-- valid database file exists afterwards.

PRAGMA page_size = 4096;
PRAGMA encoding = 'UTF-8';

BEGIN;
COMMIT;

VACUUM;
