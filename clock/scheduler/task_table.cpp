/*
 * Mirrors the task table of an SQLite file in a vector of rows. Open checks the column layout and
 * loads every row in rowid order; positioning and reading use only the vector; Append, Purge and
 * Clear write to the file before they change the vector. Each loaded or appended row gets an
 * identity from a counter that only grows within the object, so an identity is not reused even
 * when SQLite reuses a rowid. Delete only marks the current row, and Purge removes all marked rows
 * in one transaction and then drops them from the vector, which renumbers the rows after them.
 */
#include "clock/scheduler/task_table.h"

#include "clock/scheduler/task_table_schema.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace horavox {

namespace {

// How long a statement waits for another connection's lock on the file before it fails as busy.
constexpr int kBusyTimeoutMs = 2000;

// A NULL column gives an empty string; the length comes from sqlite3_column_bytes, called after
// the text, so the count matches the text just fetched.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text),
                             static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLITE_TRANSIENT makes SQLite copy the text at bind time, so the string need not outlive the
// binding.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// The column names of the task table when it has exactly the six fields with their types.
std::optional<std::vector<std::string>> ReadFieldNames(sqlite3* database) {
    // Each table_info row has the column name at index 1 and the declared type at index 2; a
    // missing table yields no rows and fails the count check below.
    const SqliteStatement info =
        Prepare(database, "PRAGMA table_info(\"" + std::string(kTaskTableName) + "\")");
    if (!info) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        const size_t index = names.size();
        // A seventh column, or a wrong name or declared type at any position, rejects the file; a
        // TEXT sixth column fails, for instance, because field 5 must be BOOLEAN.
        if (index >= kTaskFields.size() || ColumnText(info.get(), 1) != kTaskFields[index] ||
            ColumnText(info.get(), 2) != TaskFieldType(index)) {
            return std::nullopt;
        }
        names.push_back(ColumnText(info.get(), 1));
    }
    if (names.size() != kTaskFields.size()) {
        return std::nullopt;
    }
    return names;
}

// A field's position in kTaskFields, which ReadText and ReadBool switch on; -1 for a name not in
// the list.
int FieldIndex(std::string_view field) {
    const auto found = std::find(kTaskFields.begin(), kTaskFields.end(), field);
    return found == kTaskFields.end() ? -1 : static_cast<int>(found - kTaskFields.begin());
}

} // namespace

bool TaskTable::Open(const std::string& path) {
    // Closing first means any failure below leaves the table closed rather than holding the
    // previous file.
    Close();
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Wrapped before the result is checked, because SQLite can hand back a connection even when
    // opening fails, and it still has to be closed.
    SqliteDatabase database(opened);
    if (result != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(database.get(), kBusyTimeoutMs);
    std::optional<std::vector<std::string>> names = ReadFieldNames(database.get());
    if (!names) {
        return false;
    }
    const SqliteStatement select =
        Prepare(database.get(),
                "SELECT rowid, * FROM \"" + std::string(kTaskTableName) + "\" ORDER BY rowid");
    if (!select) {
        return false;
    }
    std::vector<Row> rows;
    int step = SQLITE_ROW;
    // SELECT rowid, * puts the rowid in column 0 and the six fields in columns 1 to 6.
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        rows.push_back({sqlite3_column_int64(row, 0),
                        {ColumnText(row, 1), ColumnText(row, 2), ColumnText(row, 3),
                         ColumnText(row, 4), ColumnText(row, 5), sqlite3_column_int(row, 6) != 0},
                        ++m_lastIdentity});
    }
    // A read that stops early fails the whole open; nothing has been stored yet.
    if (step != SQLITE_DONE) {
        return false;
    }
    // The members are replaced only after every step has succeeded.
    m_database = std::move(database);
    m_fieldNames = std::move(*names);
    m_rows = std::move(rows);
    m_current = 1;
    return true;
}

// m_lastIdentity is kept, so identities stay unique across a close and reopen of the same object.
void TaskTable::Close() {
    m_database.reset();
    m_fieldNames.clear();
    m_rows.clear();
    m_current = 1;
}

std::string TaskTable::FieldName(int field) const {
    if (field < 1 || field > FieldCount()) {
        return {};
    }
    return m_fieldNames[static_cast<size_t>(field - 1)];
}

// Null when the position is off the records, e.g. at 0 or after skipping past record N.
const TaskTable::Row* TaskTable::CurrentRow() const {
    if (m_current < 1 || m_current > RecordCount()) {
        return nullptr;
    }
    return &m_rows[static_cast<size_t>(m_current - 1)];
}

std::string TaskTable::ReadText(std::string_view field) const {
    const Row* row = CurrentRow();
    if (row == nullptr) {
        return {};
    }
    const TaskRecord& record = row->record;
    switch (FieldIndex(field)) {
    case 0:
        return record.date;
    case 1:
        return record.time;
    case 2:
        return record.action;
    case 3:
        return record.item;
    case 4:
        return record.note;
    default:
        return {};
    }
}

bool TaskTable::ReadBool(std::string_view field) const {
    const Row* row = CurrentRow();
    // Only the auto-delete field has a boolean; every other name gives false.
    return row != nullptr && FieldIndex(field) == 5 && row->record.autoDelete;
}

bool TaskTable::Append(const TaskRecord& record) {
    if (!IsOpen()) {
        return false;
    }
    const SqliteStatement insert =
        Prepare(m_database.get(),
                "INSERT INTO \"" + std::string(kTaskTableName) + "\" VALUES (?, ?, ?, ?, ?, ?)");
    if (!insert) {
        return false;
    }
    BindText(insert.get(), 1, record.date);
    BindText(insert.get(), 2, record.time);
    BindText(insert.get(), 3, record.action);
    BindText(insert.get(), 4, record.item);
    BindText(insert.get(), 5, record.note);
    sqlite3_bind_int(insert.get(), 6, record.autoDelete ? 1 : 0);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        return false;
    }
    // The mirror grows only after the insert succeeded, so a failed insert changes neither.
    m_rows.push_back({sqlite3_last_insert_rowid(m_database.get()), record, ++m_lastIdentity});
    return true;
}

// Touches only the mirror; a position off the records does nothing.
void TaskTable::Delete() {
    if (m_current >= 1 && m_current <= RecordCount()) {
        m_rows[static_cast<size_t>(m_current - 1)].marked = true;
    }
}

bool TaskTable::Execute(std::string_view sql) {
    return sqlite3_exec(m_database.get(), std::string(sql).c_str(), nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

bool TaskTable::Purge() {
    // With no marked row no transaction is opened, and the result is just whether the table is
    // open.
    if (!IsOpen() ||
        std::none_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.marked; })) {
        return IsOpen();
    }
    const SqliteStatement remove = Prepare(
        m_database.get(), "DELETE FROM \"" + std::string(kTaskTableName) + "\" WHERE rowid = ?");
    // BEGIN IMMEDIATE takes the write lock up front, so all the deletes below commit or roll back
    // together.
    if (!remove || !Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    for (const Row& row : m_rows) {
        if (!row.marked) {
            continue;
        }
        sqlite3_bind_int64(remove.get(), 1, row.rowId);
        const bool removed = sqlite3_step(remove.get()) == SQLITE_DONE;
        // Reset lets the same statement be bound and run again for the next marked row.
        sqlite3_reset(remove.get());
        if (!removed) {
            // On any failure the file rolls back and the marks and mirror stay as they were.
            Execute("ROLLBACK");
            return false;
        }
    }
    if (!Execute("COMMIT")) {
        Execute("ROLLBACK");
        return false;
    }
    // Renumbering follows from the erase: with rows 1 to 4 and row 2 marked, the old rows 3 and 4
    // become 2 and 3.
    std::erase_if(m_rows, [](const Row& row) { return row.marked; });
    return true;
}

bool TaskTable::Clear() {
    if (!IsOpen() || !Execute("DELETE FROM \"" + std::string(kTaskTableName) + "\"")) {
        return false;
    }
    m_rows.clear();
    m_current = 1;
    return true;
}

int64_t TaskTable::CurrentIdentity() const {
    const Row* row = CurrentRow();
    return row == nullptr ? 0 : row->identity;
}

// Linear search; the index found is turned into a 1-based record number.
int TaskTable::FindIdentity(int64_t identity) const {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [identity](const Row& row) {
        return row.identity == identity;
    });
    return found == m_rows.end() ? 0 : static_cast<int>(found - m_rows.begin()) + 1;
}

void AdoptLegacyTaskFile(const std::string& folder) {
    // AT_FDCWD resolves a relative folder against the working directory; the rename's result is
    // not checked.
    const std::string legacy = folder + "/task";
    // Never replaces an existing task.edb, which a plain rename would do.
    renameat2(AT_FDCWD, legacy.c_str(), AT_FDCWD, (folder + "/task.edb").c_str(), RENAME_NOREPLACE);
}

// Off the records every text field comes back empty and auto-delete false.
TaskRecord ReadCurrentTask(const TaskTable& table) {
    return {table.ReadText(kFieldDate),   table.ReadText(kFieldTime),
            table.ReadText(kFieldAction), table.ReadText(kFieldItem),
            table.ReadText(kFieldNote),   table.ReadBool(kFieldAutoDelete)};
}

} // namespace horavox
