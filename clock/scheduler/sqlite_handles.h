// Owners of SQLite's connection and statement handles.
#pragma once

#include <memory>
#include <sqlite3.h>
#include <string_view>

namespace horavox {

struct SqliteCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// A prepared statement, or null when `sql` does not compile against the database.
inline SqliteStatement Prepare(sqlite3* database, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return SqliteStatement(statement);
}

} // namespace horavox
