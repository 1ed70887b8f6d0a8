#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A fixture file of this folder's data/.
inline QString fixture(const QString &name)
{
    return QStringLiteral(TESSERA_TEST_DATA) + QLatin1Char('/') + name;
}

// The whole content of a file, or nothing when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the support files the Access rendering needs into a program folder of the test's own.
inline bool copySupportFiles(const QTemporaryDir &folder)
{
    for (const char *name : {"Blank.dat", "Tessera_Settings.mdb"}) {
        if (!QFile::copy(QStringLiteral(TESSERA_PROGRAM_DIR "/") + QLatin1String(name),
                         folder.filePath(QLatin1String(name))))
            return false;
    }
    return true;
}
