-- Tessera_Settings.mdb: the control database shared by Tessera and Ravel.
--
-- Word lists offered by the editor's combo boxes and search list, the column lists that
-- decide which tables are registry tables and which columns must exist, the mapping of
-- registry tag file tags to registry columns, and the XML Schema templates.
-- Type keywords (VarType) name column types: dbText, dbMemo, dbDate, dbInteger, dbLong,
-- dbBoolean; anything else is taken as text.

BEGIN;

-- Filter words offered in the main window's search list; a word selects the entries
-- whose descriptive name holds it anywhere.
CREATE TABLE "Find_Fields" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Find_Fields" ("Id", "text") VALUES
    (1, 'Speed'),
    (2, 'Time'),
    (3, 'Date'),
    (4, 'Vehicle'),
    (5, 'Incident'),
    (6, 'Event'),
    (7, 'Location'),
    (8, 'Position'),
    (9, 'Latitude'),
    (10, 'Longitude'),
    (11, 'Elevation'),
    (12, 'Heading'),
    (13, 'Direction'),
    (14, 'Lane'),
    (15, 'Link'),
    (16, 'Roadway'),
    (17, 'Route'),
    (18, 'Travel'),
    (19, 'Delay'),
    (20, 'Signal'),
    (21, 'Weather'),
    (22, 'Temperature'),
    (23, 'Visibility'),
    (24, 'Pavement'),
    (25, 'WorkZone'),
    (26, 'Report'),
    (27, 'Restriction'),
    (28, 'Advisory'),
    (29, 'Message'),
    (30, 'Parking'),
    (31, 'Transit'),
    (32, 'Detector'),
    (33, 'Occupancy'),
    (34, 'Count'),
    (35, 'Class'),
    (36, 'Severity'),
    (37, 'Status'),
    (38, 'Agency'),
    (39, 'Identifier'),
    (40, 'Name'),
    (41, 'Text'),
    (42, 'Description'),
    (43, 'ITIS'),
    (44, 'Response'),
    (45, 'Equipment'),
    (46, 'Phone'),
    (47, 'Place'),
    (48, 'Percent'),
    (49, 'Quantity'),
    (50, 'Code'),
    (51, 'Indicator');

-- Columns that every registry table must have.  A table lacking any of them is not
-- offered as a registry table.  Names are compared exactly, letter case included.
CREATE TABLE "ASN_Fields" (
    "FIELD-NAME" VARCHAR(255)
);
INSERT INTO "ASN_Fields" ("FIELD-NAME") VALUES
    ('DESCRIPTIVE-NAME'),
    ('ASN1-NAME'),
    ('DATA-TYPE'),
    ('VALID-VALUE-RULE'),
    ('MESSAGE-BODY');

-- Columns that hold the results of the ASN.1 to XML Schema conversion.  They are added
-- together, with these types, when a table has none of them.
CREATE TABLE "XML_Fields" (
    "FIELD-NAME" VARCHAR(255),
    "VarType" VARCHAR(255)
);
INSERT INTO "XML_Fields" ("FIELD-NAME", "VarType") VALUES
    ('XML-SCHEMA', 'dbMemo'),
    ('XML-TAG', 'dbText'),
    ('XML-TIMESTAMP', 'dbText'),
    ('OVERWRITE-XML', 'dbBoolean'),
    ('BASE-TYPE', 'dbText');

-- Registry tag file tags and the registry columns they fill.
-- REGISTRY_FIELD_NAME is the tag as the tag file reader hands it over with its default
-- options: the tag name up to and including its colon.  ACCESS_FIELD_NAME is the registry
-- column; the editor adds every listed column that a registry table lacks, and the
-- converter builds its new tables from these rows in the order of Number.
-- Rows 1 to 30 are the tags that the upload file writes (the data concept version is
-- written there as a comment line).  The rows after them cover the remaining columns of
-- the IEEE 1489 layout, the report columns and the XML result columns; their tags are the
-- column names written the way the registry writes tags.
-- Column names are compared by the engine without regard to case, so a column appears
-- once, in the editor's spelling (Keyword, Formula, User, source, TimeStamp).
CREATE TABLE "Registry_Name_Mappings" (
    "Number" INTEGER,
    "REGISTRY_FIELD_NAME" VARCHAR(255),
    "ACCESS_FIELD_NAME" VARCHAR(255),
    "VarType" VARCHAR(255)
);
INSERT INTO "Registry_Name_Mappings" ("Number", "REGISTRY_FIELD_NAME", "ACCESS_FIELD_NAME", "VarType") VALUES
    (1, 'DATA CONCEPT IDENTIFIER:', 'DATACONCEPT-IDENTIFIER', 'dbLong'),
    (2, 'DATA CONCEPT VERSION:', 'DATACONCEPT-VERSION', 'dbLong'),
    (3, 'DATA CONCEPT TYPE:', 'DATACONCEPT-TYPE', 'dbText'),
    (4, 'DESCRIPTIVE NAME:', 'DESCRIPTIVE-NAME', 'dbText'),
    (5, 'DESCRIPTIVE NAME CONTEXT:', 'DESCRIPTIVE-NAME-CONTEXT', 'dbText'),
    (6, 'SYNONYMOUS DESCRIPTIVE NAME:', 'SYNONYMOUS-DESCRIPTIVE-NAME', 'dbText'),
    (7, 'SYNONYMOUS DESCRIPTIVE NAME CONTEXT:', 'SYNONYMOUS-DESCRIPTIVE-NAME-CONTEXT', 'dbText'),
    (8, 'CLASS NAME:', 'CLASS-NAME', 'dbText'),
    (9, 'CLASSIFICATION SCHEME NAME:', 'CLASSIFICATION-SCHEME-NAME', 'dbText'),
    (10, 'CLASSIFICATION SCHEME VERSION:', 'CLASSIFICATION-SCHEME-VERSION', 'dbText'),
    (11, 'KEYWORD:', 'Keyword', 'dbMemo'),
    (12, 'REMARKS:', 'REMARKS', 'dbMemo'),
    (13, 'USER:', 'User', 'dbText'),
    (14, 'FADD_ID:', 'FADD-ID', 'dbText'),
    (15, 'DEFINITION:', 'DEFINITION', 'dbMemo'),
    (16, 'ASN1 NAME:', 'ASN1-NAME', 'dbText'),
    (17, 'DATA TYPE:', 'DATA-TYPE', 'dbText'),
    (18, 'MESSAGE BODY:', 'MESSAGE-BODY', 'dbMemo'),
    (19, 'VALID VALUE RULE:', 'VALID-VALUE-RULE', 'dbMemo'),
    (20, 'SECURITY CLASS:', 'SECURITY-CLASS', 'dbText'),
    (21, 'STEWARD ORGANIZATION NAME:', 'STEWARD-ORGANIZATION-NAME', 'dbText'),
    (22, 'VIEW:', 'View', 'dbText'),
    (23, 'UNIT OF MEASURE:', 'UNITS', 'dbText'),
    (24, 'HARMONIZATION NOTES:', 'HARMONIZATION-NOTES', 'dbMemo'),
    (25, 'REFERENCE VALUE DOMAIN:', 'REFERENCE-VALUE-DOMAIN', 'dbText'),
    (26, 'CONFIGURATION BASELINE:', 'CONFIGURATION-BASE-LINE', 'dbText'),
    (27, 'FORMULA:', 'Formula', 'dbMemo'),
    (28, 'SOURCE:', 'source', 'dbText'),
    (29, 'SYMBOLIC NAME USAGE:', 'SYMBOLIC-NAME-USAGE', 'dbText'),
    (30, 'CONSTRAINTS:', 'CONSTRAINTS', 'dbText'),
    -- remaining columns of the IEEE 1489 layout
    (31, 'FADD ID  (FADD EXTENSION):', 'FADD ID  (FADD EXTENSION)', 'dbText'),
    (32, 'SOURCE STD:', 'SOURCE-STD', 'dbText'),
    (33, 'REPRESENTATION CLASS TERM:', 'REPRESENTATION-CLASS-TERM', 'dbText'),
    (34, 'VALUE DOMAIN:', 'VALUE-DOMAIN', 'dbText'),
    (35, 'RELATED DATA CONCEPT:', 'RELATED-DATA-CONCEPT', 'dbText'),
    (36, 'RELATIONSHIP TYPE:', 'RELATIONSHIP-TYPE', 'dbText'),
    (37, 'VIEW(NOT REQUIRED FOR FADDS):', 'VIEW(NOT REQUIRED FOR FADDS)', 'dbText'),
    (38, 'LAST CHANGE DATE:', 'LAST-CHANGE-DATE', 'dbDate'),
    (39, 'LAST CHANGE USER:', 'LAST-CHANGE-USER', 'dbText'),
    (40, 'ENTITY:', 'ENTITY', 'dbText'),
    (41, 'REGISTRAR ORGANIZATION NAME:', 'REGISTRAR-ORGANIZATION-NAME', 'dbText'),
    (42, 'REGISTRAR PHONE NUMBER:', 'REGISTRAR-PHONE-NUMBER', 'dbText'),
    (43, 'STEWARD PHONE NUMBER:', 'STEWARD-PHONE-NUMBER', 'dbText'),
    (44, 'SUBMITTER ORGANIZATION NAME:', 'SUBMITTER-ORGANIZATION-NAME', 'dbText'),
    (45, 'SUBMITTER PHONE NUMBER:', 'SUBMITTER-PHONE-NUMBER', 'dbText'),
    (46, 'VALID VALUE LIST:', 'VALID-VALUE-LIST', 'dbMemo'),
    (47, 'PROPERTY:', 'PROPERTY', 'dbText'),
    (48, 'REGISTRATION STATUS:', 'REGISTRATION-STATUS', 'dbText'),
    (49, 'DATE REGISTERED:', 'DATE-REGISTERED', 'dbText'),
    (50, 'RELEVANT GROUPS:', 'RELEVANT-GROUPS', 'dbText'),
    (51, 'SYMBOLIC NAME:', 'SYMBOLIC-NAME', 'dbText'),
    (52, 'EXTERNALINTERNAL NAME:', 'EXTERNALINTERNAL-NAME', 'dbText'),
    (53, 'PERSON RESPONSIBLE(FADD):', 'PERSON-RESPONSIBLE(FADD)', 'dbText'),
    (54, 'MESSAGE IDENTIFIER:', 'MESSAGE-IDENTIFIER', 'dbText'),
    (55, 'METADATA SOURCE:', 'METADATA-SOURCE', 'dbText'),
    (56, 'REPRESENTATION LAYOUT:', 'REPRESENTATION-LAYOUT', 'dbText'),
    (57, 'PRIORITY:', 'PRIORITY', 'dbText'),
    (58, 'FREQUENCY:', 'FREQUENCY', 'dbText'),
    (59, 'MESSAGE LENGTH:', 'MESSAGE-LENGTH', 'dbText'),
    (60, 'COMPILATION:', 'COMPILATION', 'dbText'),
    (61, 'MESSAGE INSTANCE IDENTIFIER:', 'MESSAGE-INSTANCE-IDENTIFIER', 'dbText'),
    (62, 'MESSAGE SUPERCEDES:', 'MESSAGE-SUPERCEDES', 'dbText'),
    (63, 'COST:', 'COST', 'dbText'),
    (64, 'GRADE:', 'GRADE', 'dbText'),
    (65, 'INTEGRITY:', 'INTEGRITY', 'dbText'),
    (66, 'LATENCY:', 'LATENCY', 'dbText'),
    (67, 'REFERENCS:', 'REFERENCS', 'dbText'),
    (68, 'RETRY:', 'RETRY', 'dbText'),
    (69, 'RETURN RECEIPT:', 'RETURN-RECEIPT', 'dbText'),
    (70, 'SESSIONS:', 'SESSIONS', 'dbText'),
    (71, 'MESSAGE SUBJECT:', 'MESSAGE-SUBJECT', 'dbText'),
    (72, 'MESSAGE KEYWORDS:', 'MESSAGE-KEYWORDS', 'dbText'),
    (73, 'TIMESTAMP:', 'TimeStamp', 'dbText'),
    (74, 'TIMESTAMPED RETURN RECEIPT:', 'TIMESTAMPED-RETURN-RECEIPT', 'dbText'),
    (75, 'TRACEABILITY:', 'TRACEABILITY', 'dbText'),
    (76, 'TRANSMITTER:', 'TRANSMITTER', 'dbText'),
    (77, 'VALID TIME PERIOD:', 'VALID-TIME-PERIOD', 'dbText'),
    (78, 'MESSAGE MODE:', 'MESSAGE-MODE', 'dbText'),
    (79, 'VALID VALUE RANGE(OBSOLETE):', 'VALID-VALUE-RANGE(OBSOLETE)', 'dbText'),
    (80, 'INTERNAL REPRESENTATION LAYOUT(OBSOLETE; NOW REPRESENTATION LAYO:', 'INTERNAL-REPRESENTATION-LAYOUT(OBSOLETE; NOW REPRESENTATION LAYO', 'dbText'),
    (81, 'INTERNAL LAYOUT MAXIMUM SIZE(OBSOLETE):', 'INTERNAL-LAYOUT-MAXIMUM-SIZE(OBSOLETE)', 'dbText'),
    (82, 'INTERNAL LAYOUT MINIMUM SIZE(OBSOLETE):', 'INTERNAL-LAYOUT-MINIMUM-SIZE(OBSOLETE)', 'dbText'),
    (83, 'EXTERNALINTERNAL NAME(OBSOLETE REPLACED BY SYMBOLIC NAME):', 'EXTERNALINTERNAL-NAME(OBSOLETE REPLACED BY SYMBOLIC NAME)', 'dbText'),
    (84, 'USAGE(OBSOLETE; REPLACED BY SYMBOLIC NAME:', 'USAGE(OBSOLETE; REPLACED BY SYMBOLIC NAME', 'dbText'),
    (85, 'TEMPA:', 'TEMPA', 'dbText'),
    -- report columns outside the layout
    (86, 'DRCCC COMMENTS:', 'DRCCC-COMMENTS', 'dbMemo'),
    (87, 'DOCUMENT ORDERING:', 'DOCUMENT-ORDERING', 'dbText'),
    -- XML conversion results (same types as XML_Fields)
    (88, 'XML SCHEMA:', 'XML-SCHEMA', 'dbMemo'),
    (89, 'XML TAG:', 'XML-TAG', 'dbText'),
    (90, 'XML TIMESTAMP:', 'XML-TIMESTAMP', 'dbText'),
    (91, 'OVERWRITE XML:', 'OVERWRITE-XML', 'dbBoolean'),
    (92, 'BASE TYPE:', 'BASE-TYPE', 'dbText');

-- ASN.1 type keywords offered for the data type of an entry.
CREATE TABLE "ASN_keywords" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "ASN_keywords" ("Id", "text") VALUES
    (1, 'INTEGER'),
    (2, 'ENUMERATED'),
    (3, 'BOOLEAN'),
    (4, 'BIT STRING'),
    (5, 'OCTET STRING'),
    (6, 'IA5String'),
    (7, 'UTF8String'),
    (8, 'NumericString'),
    (9, 'PrintableString'),
    (10, 'VisibleString'),
    (11, 'REAL'),
    (12, 'NULL'),
    (13, 'SEQUENCE'),
    (14, 'SEQUENCE OF'),
    (15, 'CHOICE'),
    (16, 'SET'),
    (17, 'SET OF'),
    (18, 'OBJECT IDENTIFIER'),
    (19, 'GeneralizedTime'),
    (20, 'UTCTime'),
    (21, 'ITIScodes');

-- Class names.  ITS is the class of every new entry; the others follow the user
-- service areas of the National ITS Architecture.
CREATE TABLE "Classification_Scheme_Items" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Classification_Scheme_Items" ("Id", "text") VALUES
    (1, 'ITS'),
    (2, 'ATIS'),
    (3, 'ATMS'),
    (4, 'APTS'),
    (5, 'CVO'),
    (6, 'EMS'),
    (7, 'AVSS'),
    (8, 'ADMS'),
    (9, 'MCM'),
    (10, 'EP'),
    (11, 'DSRC'),
    (12, 'Foreign');

-- Contexts in which a descriptive name is used.
CREATE TABLE "Descriptive_Name_Context" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Descriptive_Name_Context" ("Id", "text") VALUES
    (1, 'ITS'),
    (2, 'Traveler Information'),
    (3, 'Traffic Management'),
    (4, 'Incident Management'),
    (5, 'Road Weather'),
    (6, 'Work Zone'),
    (7, 'Transit'),
    (8, 'Parking'),
    (9, 'Commercial Vehicle Operations'),
    (10, 'Emergency Management'),
    (11, 'Vehicle to Infrastructure'),
    (12, 'Location Referencing'),
    (13, 'Electronic Payment'),
    (14, 'Archived Data');

-- Record kinds.  Data Element, Value Domain, Generic Property Domain and DE keep their
-- ASN.1 body in VALID-VALUE-RULE, the other kinds in MESSAGE-BODY.  An Entity Type
-- entry has no ASN.1.
CREATE TABLE "Data_Concept_Type" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Data_Concept_Type" ("Id", "text") VALUES
    (1, 'Data Element'),
    (2, 'Data Frame'),
    (3, 'Message'),
    (4, 'Value Domain'),
    (5, 'Generic Property Domain'),
    (6, 'Entity Type'),
    (7, 'Property Type'),
    (8, 'Object Class'),
    (9, 'DE');

-- Units of measure.  Rows starting with ## are group headings and are not offered.
CREATE TABLE "Units" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Units" ("Id", "text") VALUES
    (1, '## Speed'),
    (2, 'm/s'),
    (3, 'km/h'),
    (4, 'mph'),
    (5, 'knots'),
    (6, '0.02 m/s'),
    (7, '0.01 m/s'),
    (8, '## Acceleration'),
    (9, 'm/s²'),
    (10, '0.01 m/s²'),
    (11, '## Distance and length'),
    (12, 'meters'),
    (13, 'kilometers'),
    (14, 'miles'),
    (15, 'feet'),
    (16, 'centimeters'),
    (17, 'decimeters'),
    (18, 'millimeters'),
    (19, '0.01 miles'),
    (20, '## Angle and position'),
    (21, 'degrees'),
    (22, '0.0125 degrees'),
    (23, 'radians'),
    (24, 'microdegrees'),
    (25, '0.1 microdegrees'),
    (26, '## Time and duration'),
    (27, 'milliseconds'),
    (28, 'seconds'),
    (29, '0.1 seconds'),
    (30, 'minutes'),
    (31, 'hours'),
    (32, 'days'),
    (33, '## Temperature'),
    (34, '°C'),
    (35, '°F'),
    (36, '0.1 °C'),
    (37, 'kelvin'),
    (38, '## Pressure'),
    (39, 'hPa'),
    (40, '0.1 hPa'),
    (41, 'inches of mercury'),
    (42, '## Precipitation'),
    (43, 'mm'),
    (44, 'mm/h'),
    (45, '0.1 mm'),
    (46, 'inches'),
    (47, 'inches per hour'),
    (48, '## Traffic flow'),
    (49, 'vehicles'),
    (50, 'vehicles per hour'),
    (51, 'vehicles per hour per lane'),
    (52, 'vehicles per km'),
    (53, 'vehicles per mile'),
    (54, '## Ratio'),
    (55, 'percent'),
    (56, '0.1 percent'),
    (57, '0.5 percent'),
    (58, '## Mass'),
    (59, 'kg'),
    (60, 'metric tons'),
    (61, 'pounds'),
    (62, 'short tons'),
    (63, '## Count'),
    (64, 'count'),
    (65, 'lanes'),
    (66, 'axles'),
    (67, 'persons'),
    (68, '## Data size'),
    (69, 'bits'),
    (70, 'octets'),
    (71, '## Money'),
    (72, 'US dollars'),
    (73, 'US cents');

-- Standards bodies and sources.  module names the ASN.1 module into which the ASN.1
-- source listing puts foreign entries whose source field equals text exactly.
CREATE TABLE "Source" (
    "Id" INTEGER,
    "text" VARCHAR(255),
    "module" VARCHAR(255)
);
INSERT INTO "Source" ("Id", "text", "module") VALUES
    (1, 'SAE J2354 ATIS', 'ATIS'),
    (2, 'SAE J2735', 'DSRC'),
    (3, 'SAE J2540-1 RDS Phrase Lists', 'ITIS'),
    (4, 'SAE J2540-2 ITIS', 'ITIS'),
    (5, 'SAE J2540-3 National Names', 'ITIS'),
    (6, 'SAE J2266 LRMS', 'LRMS'),
    (7, 'ITE TMDD', 'TMDD'),
    (8, 'IEEE 1512', 'IM'),
    (9, 'IEEE 1512.1 Traffic Incident Management', 'IM'),
    (10, 'IEEE 1512.2 Public Safety Incident Management', 'IM'),
    (11, 'IEEE 1512.3 Hazardous Material Incident Management', 'IM'),
    (12, 'IEEE 1489', 'ITS'),
    (13, 'APTA TCIP', 'TCIP'),
    (14, 'NTCIP 1202 ASC', 'NTCIP1202'),
    (15, 'NTCIP 1203 DMS', 'NTCIP1203'),
    (16, 'NTCIP 1204 ESS', 'NTCIP1204'),
    (17, 'NTCIP 1209 TSS', 'NTCIP1209'),
    (18, 'ISO 14817', 'ISO'),
    (19, 'ISO 639-2', 'ISO'),
    (20, 'ISO 3166-1', 'ISO');

-- Reference value domains: the reference frames, units systems and code lists that
-- an entry's values are expressed in.
CREATE TABLE "RefValueDomain" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "RefValueDomain" ("Id", "text") VALUES
    (1, 'SI units'),
    (2, 'US customary units'),
    (3, 'WGS-84'),
    (4, 'NAD 83'),
    (5, 'NAVD 88'),
    (6, 'UTC'),
    (7, 'Local time'),
    (8, 'ISO 8601 date and time'),
    (9, 'ITIS phrase codes (SAE J2540-2)'),
    (10, 'FHWA vehicle classification (13 classes)'),
    (11, 'ANSI D16.1 accident classification'),
    (12, 'MUTCD sign designations'),
    (13, 'NTCIP 1204 surface status codes'),
    (14, 'ISO 639-2 language codes'),
    (15, 'ISO 3166-1 country codes'),
    (16, 'LRMS location references');

-- Configuration baselines: the registry rule sets an entry was written under.
CREATE TABLE "Config_Baseline" (
    "Id" INTEGER,
    "text" VARCHAR(255)
);
INSERT INTO "Config_Baseline" ("Id", "text") VALUES
    (1, 'IEEE 1489-1999'),
    (2, 'IEEE 1489-1999 with FADD extensions'),
    (3, 'ISO 14817:2002'),
    (4, 'ITS Data Registry rules, 2002'),
    (5, 'SAE J2354 ATIS baseline, 2004');

-- XML Schema templates, one row per template key, filled by the XML editor's build.
-- Tokens ($NAME$, $MIN_VALUE$, ...) stand on lines of their own where the build fills or
-- deletes a whole line; a line whose token is not filled is deleted.  The texts are kept
-- here with LF line ends and stored with CR LF, as the build splits lines on CR LF.
-- "namespaces" opens the schema: every prefix of the namespace prefix table names the
-- target namespace, so a prefixed reference resolves to the entry of the same name that
-- the registry holds (foreign entries included), and it defines the helper types that
-- converted entries refer to (NULL, VisibleString, the octet-string text types).
CREATE TABLE "XML_Templates" (
    "tag" VARCHAR(255),
    "text" LONGTEXT
);
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('None', replace('<!-- No XML Schema type could be chosen for this ASN.1: -->
<!-- $NAME$ -->', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('IA5String', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="\p{IsBasicLatin}*"/>
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('NumericString', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-9 ]*"/>
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('PrintableString', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[A-Za-z0-9 ''()+,\-./:=?]*"/>
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('REAL', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:double">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('UTF8String', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('SEQUENCE', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest value: $MIN_VALUE$
      Highest value: $MAX_VALUE$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:sequence>
      $INSERT_HERE$
    </xsd:sequence>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('SEQUENCE-OF', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:sequence minOccurs="0" maxOccurs="unbounded">
      $INSERT_HERE$
    </xsd:sequence>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('SEQUENCE-OF-RANGED', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:sequence minOccurs="$MIN_LENGTH$" maxOccurs="$MAX_LENGTH$">
      $INSERT_HERE$
    </xsd:sequence>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('CHOICE', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest value: $MIN_VALUE$
      Highest value: $MAX_VALUE$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:choice>
      $INSERT_HERE$
    </xsd:choice>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('SET', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest value: $MIN_VALUE$
      Highest value: $MAX_VALUE$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:all>
      $INSERT_HERE$
    </xsd:all>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('BIT STRING', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[01]*"/>
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('BIT STRING COMPLEX', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest named bit: $MIN_VALUE$
      Highest named bit: $MAX_VALUE$
      Size in bits: $ONLY_LENGTH$
      Least size in bits: $MIN_LENGTH$
      Greatest size in bits: $MAX_LENGTH$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:list>
      <xsd:simpleType>
        <xsd:restriction base="xsd:token">
          $ENUM_STRING_VALUE$
        </xsd:restriction>
      </xsd:simpleType>
    </xsd:list>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('BOOLEAN', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:boolean">
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('ENUMERATED', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest value: $MIN_VALUE$
      Highest value: $MAX_VALUE$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:token">
      $ENUM_STRING_VALUE$
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('NULL', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:length value="0"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('OCTET_STRING', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:simpleContent>
      <xsd:restriction base="$ENCODING$-octets">
        <xsd:length value="$ONLY_LENGTH$"/>
        <xsd:minLength value="$MIN_LENGTH$"/>
        <xsd:maxLength value="$MAX_LENGTH$"/>
      </xsd:restriction>
    </xsd:simpleContent>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('OCTET_STRING_RANGED', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:simpleContent>
      <xsd:restriction base="$ENCODING$-octets">
        <xsd:length value="$ONLY_LENGTH$"/>
        <xsd:minLength value="$MIN_LENGTH$"/>
        <xsd:maxLength value="$MAX_LENGTH$"/>
      </xsd:restriction>
    </xsd:simpleContent>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('OBJECT-IDENTIFIER', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-2](\.[0-9]+)+"/>
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_ALL', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:int">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_SHORT', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:short">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_BYTE', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:byte">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_UNSIGNED_INT', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:unsignedInt">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_UNSIGNED_SHORT', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:unsignedShort">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_UNSIGNED_BYTE', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:unsignedByte">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
-- Integers wider than 32 bits take the narrowest type that holds both bounds.
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_LONG', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:long">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_UNSIGNED_LONG', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:unsignedLong">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('INTEGER_BIG', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:integer">
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('ITIScodes', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
      Lowest code: $MIN_VALUE$
      Highest code: $MAX_VALUE$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="xsd:token">
      $ENUM_STRING_VALUE$
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('TypeDef', replace('<xsd:$TYPE$ name="$NAME$" type="$DEF_TYPE$"$OCCURS$>
  <xsd:annotation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('TypeDef_RANGED', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
    <xsd:appinfo>
      $APP_INFO$
    </xsd:appinfo>
  </xsd:annotation>
  <xsd:$SUBTYPE$>
    <xsd:restriction base="$DEF_TYPE$">
      $ENUM_STRING_VALUE$
      <xsd:length value="$ONLY_LENGTH$"/>
      <xsd:minLength value="$MIN_LENGTH$"/>
      <xsd:maxLength value="$MAX_LENGTH$"/>
      <xsd:minInclusive value="$MIN_VALUE$"/>
      <xsd:maxInclusive value="$MAX_VALUE$"/>
    </xsd:restriction>
  </xsd:$SUBTYPE$>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
-- An assignment of a complex type to another name derives from it: element content
-- (SEQUENCE, SET, CHOICE, SEQUENCE OF) or simple content (OCTET STRING).
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('TypeDef_COMPLEX', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:complexContent>
    <xsd:extension base="$DEF_TYPE$"/>
  </xsd:complexContent>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('TypeDef_SIMPLE_CONTENT', replace('<xsd:$TYPE$ name="$NAME$"$OCCURS$>
  <xsd:annotation>
    <xsd:documentation>
      $ASN_COMMENTS$
    </xsd:documentation>
  </xsd:annotation>
  <xsd:simpleContent>
    <xsd:extension base="$DEF_TYPE$"/>
  </xsd:simpleContent>
</xsd:$TYPE$>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('top', replace('<?xml version="1.0" encoding="UTF-8"?>
<!-- XML Schema of the entries of an ITS data registry -->', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('namespaces', replace('<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema"
            xmlns="xMY_NAMESPACEx"
            targetNamespace="xMY_NAMESPACEx"
            xmlns:atis="xMY_NAMESPACEx"
            xmlns:tmdd="xMY_NAMESPACEx"
            xmlns:tcip="xMY_NAMESPACEx"
            xmlns:im="xMY_NAMESPACEx"
            xmlns:dsrc="xMY_NAMESPACEx"
            xmlns:itis="xMY_NAMESPACEx"
            xmlns:its="xMY_NAMESPACEx"
            xmlns:lrms="xMY_NAMESPACEx"
            elementFormDefault="qualified"
            attributeFormDefault="unqualified">
  <!-- Types that converted entries refer to without declaring them. -->
  <xsd:simpleType name="NULL">
    <xsd:annotation>
      <xsd:documentation>ASN.1 NULL: an element without content.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:length value="0"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="VisibleString">
    <xsd:annotation>
      <xsd:documentation>ASN.1 VisibleString: printing ASCII characters and space.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[ -~]*"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GraphicString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GeneralString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TeletexString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="T61String">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="VideotexString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="UniversalString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="BMPString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="ObjectDescriptor">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GeneralizedTime">
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-9]{10}([0-9]{2}([0-9]{2})?)?([.,][0-9]+)?(Z|[+\-][0-9]{4})?"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="UTCTime">
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-9]{10}([0-9]{2})?(Z|[+\-][0-9]{4})"/>
    </xsd:restriction>
  </xsd:simpleType>
  <!-- Octet strings as text: length facets of a restriction of these count characters. -->
  <xsd:simpleType name="hexBinary-text">
    <xsd:annotation>
      <xsd:documentation>Octets as pairs of hexadecimal digits.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="([0-9A-Fa-f]{2})*"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:complexType name="hexBinary-octets">
    <xsd:simpleContent>
      <xsd:extension base="hexBinary-text"/>
    </xsd:simpleContent>
  </xsd:complexType>
  <xsd:simpleType name="base64Binary-text">
    <xsd:annotation>
      <xsd:documentation>Octets as base64 text without padding.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2,3})?"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:complexType name="base64Binary-octets">
    <xsd:simpleContent>
      <xsd:extension base="base64Binary-text"/>
    </xsd:simpleContent>
  </xsd:complexType>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('bottom', replace('</xsd:schema>', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('scrap_top', replace('<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema"
            xmlns="xMY_NAMESPACEx"
            targetNamespace="xMY_NAMESPACEx"
            xmlns:atis="xMY_NAMESPACEx"
            xmlns:tmdd="xMY_NAMESPACEx"
            xmlns:tcip="xMY_NAMESPACEx"
            xmlns:im="xMY_NAMESPACEx"
            xmlns:dsrc="xMY_NAMESPACEx"
            xmlns:itis="xMY_NAMESPACEx"
            xmlns:its="xMY_NAMESPACEx"
            xmlns:lrms="xMY_NAMESPACEx"
            elementFormDefault="qualified"
            attributeFormDefault="unqualified">
  <!-- Types that converted entries refer to without declaring them. -->
  <xsd:simpleType name="NULL">
    <xsd:annotation>
      <xsd:documentation>ASN.1 NULL: an element without content.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:length value="0"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="VisibleString">
    <xsd:annotation>
      <xsd:documentation>ASN.1 VisibleString: printing ASCII characters and space.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[ -~]*"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GraphicString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GeneralString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TeletexString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="T61String">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="VideotexString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="UniversalString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="BMPString">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="ObjectDescriptor">
    <xsd:restriction base="xsd:string">
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="GeneralizedTime">
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-9]{10}([0-9]{2}([0-9]{2})?)?([.,][0-9]+)?(Z|[+\-][0-9]{4})?"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="UTCTime">
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="[0-9]{10}([0-9]{2})?(Z|[+\-][0-9]{4})"/>
    </xsd:restriction>
  </xsd:simpleType>
  <!-- Octet strings as text: length facets of a restriction of these count characters. -->
  <xsd:simpleType name="hexBinary-text">
    <xsd:annotation>
      <xsd:documentation>Octets as pairs of hexadecimal digits.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="([0-9A-Fa-f]{2})*"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:complexType name="hexBinary-octets">
    <xsd:simpleContent>
      <xsd:extension base="hexBinary-text"/>
    </xsd:simpleContent>
  </xsd:complexType>
  <xsd:simpleType name="base64Binary-text">
    <xsd:annotation>
      <xsd:documentation>Octets as base64 text without padding.</xsd:documentation>
    </xsd:annotation>
    <xsd:restriction base="xsd:string">
      <xsd:pattern value="([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2,3})?"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:complexType name="base64Binary-octets">
    <xsd:simpleContent>
      <xsd:extension base="base64Binary-text"/>
    </xsd:simpleContent>
  </xsd:complexType>
', char(10), char(13) || char(10)));
INSERT INTO "XML_Templates" ("tag", "text") VALUES ('scrap_bottom', replace('</xsd:schema>', char(10), char(13) || char(10)));

COMMIT;
