#pragma once

#include <QString>

namespace tessera::db {

// Column type codes as the registry's control data and its callers name them.
enum FieldType : int {
    dbBoolean = 1,
    dbInteger = 3, // 16-bit
    dbLong = 4,    // 32-bit
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

// The declared SQLite column type that stores a type code and reads back as the same code.
// A text column may carry its size (characters); 0 gives the default of 255.
QString declaredTypeOf(int typeCode, int textSize = 0);
// The type code of a declared SQLite column type (text when the declaration says nothing).
int typeCodeOfDeclared(const QString &declaredType);

} // namespace tessera::db
