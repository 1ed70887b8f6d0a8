#pragma once

#include <QString>

// The files that lie beside the programs, by their fixed names.
namespace tessera::registry::files {

inline const QString ControlDatabase = QStringLiteral("Tessera_Settings.mdb");
inline const QString ItisDatabase = QStringLiteral("ITIS_List.mdb");
inline const QString ExampleRegistry = QStringLiteral("ATIS_EXAMPLES.mdb");
inline const QString BlankDatabase = QStringLiteral("Blank.dat");

// The connection text of a data source over a database file.
inline const QString ConnectionHead = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
inline const QString ConnectionTail = QStringLiteral(";Persist Security Info=False");
inline QString connectionText(const QString &path)
{
    return ConnectionHead + path + ConnectionTail;
}

} // namespace tessera::registry::files
