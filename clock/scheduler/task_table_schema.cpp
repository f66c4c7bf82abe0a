/*
 * Builds the CREATE TABLE statement from the field list and writes a new database file that holds
 * only that table. The declared types come from TaskFieldType, the same source that
 * TaskTable::Open checks against.
 */
#include "clock/scheduler/task_table_schema.h"

#include "clock/scheduler/sqlite_handles.h"
#include "clock/scheduler/task_record.h"

#include <filesystem>

namespace horavox {

std::string TaskTableCreateStatement() {
    std::string sql = "CREATE TABLE " + std::string(kTaskTableName) + " (";
    for (size_t i = 0; i < kTaskFields.size(); ++i) {
        const std::string name = "\"" + std::string(kTaskFields[i]) + "\"";
        // Field 0 becomes "日期" TEXT NOT NULL DEFAULT '', while field 5 becomes BOOLEAN NOT NULL
        // DEFAULT 0 with a CHECK that allows only 0 or 1.
        sql += (i == 0 ? "" : ", ") + name + " " + std::string(TaskFieldType(i)) + " NOT NULL";
        sql += TaskFieldType(i) == kBooleanType ? " DEFAULT 0 CHECK (" + name + " IN (0, 1))"
                                                : " DEFAULT ''";
    }
    return sql + ")";
}

bool CreateEmptyTaskTable(const std::string& path) {
    std::error_code error;
    // An error while checking counts as failure, so nothing is created when it cannot be told
    // whether a file is already there.
    if (std::filesystem::exists(path, error) || error) {
        return false;
    }
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const SqliteDatabase database(opened);
    if (result != SQLITE_OK) {
        return false;
    }
    return sqlite3_exec(database.get(), TaskTableCreateStatement().c_str(), nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

} // namespace horavox
