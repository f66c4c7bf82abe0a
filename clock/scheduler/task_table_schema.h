// How the task table lies in its SQLite file: one table whose six columns carry the field
// names, in field order; the record numbers are the rows in rowid order.
#pragma once

#include <string>
#include <string_view>

namespace horavox {

inline constexpr std::string_view kTaskTableName = "task";
inline constexpr std::string_view kTextType = "TEXT";
inline constexpr std::string_view kBooleanType = "BOOLEAN";

// The declared type of field `index` (0..5).
inline std::string_view TaskFieldType(size_t index) {
    return index == 5 ? kBooleanType : kTextType;
}

// The statement that creates the empty table.
std::string TaskTableCreateStatement();

// Writes a new, empty task table at `path` (the build ships one; the program never makes
// it). False when the file exists already or cannot be written.
bool CreateEmptyTaskTable(const std::string& path);

} // namespace horavox
