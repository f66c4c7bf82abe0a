// The task table: the scheduled tasks as numbered records (1..N in storage order) of an
// SQLite file, with one current-record position, delete-then-purge removal and clearing.
//
// The records are mirrored in memory, so positioning and reading never touch the file; every
// change is written to the file first (one SQLite transaction, so a crash leaves the file as it
// was before or after the change) and then to the mirror. A failed change leaves both as they
// were.
#pragma once

#include "clock/scheduler/sqlite_handles.h"
#include "clock/scheduler/task_record.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace horavox {

class TaskTable {
public:
    // Opens an existing table file; false when it is missing, unreadable or not a task table
    // (then the table stays closed: no records, no fields, appends fail).
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_database != nullptr; }

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    int FieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    // The name of field 1..FieldCount(); empty outside.
    std::string FieldName(int field) const;

    void GoToFirst() { m_current = 1; }
    void Skip(int count = 1) { m_current += count; }
    void GoTo(int record) { m_current = record; }
    int CurrentRecord() const { return m_current; }

    // Fields of the current record by name; empty / false off the records or for an unknown name.
    std::string ReadText(std::string_view field) const;
    bool ReadBool(std::string_view field) const;

    // Stores the record as number N + 1.
    bool Append(const TaskRecord& record);
    // Marks the current record; Purge removes the marked ones and renumbers the rest.
    void Delete();
    bool Purge();
    // Removes every record.
    bool Clear();

    // A number that names the current record for as long as it exists, whatever its record
    // number becomes; 0 off the records.
    int64_t CurrentIdentity() const;
    // The record number of the record with that identity, or 0 when it is gone.
    int FindIdentity(int64_t identity) const;

private:
    struct Row {
        int64_t rowId;
        TaskRecord record;
        int64_t identity; // never reused within a run, unlike SQLite's row ids
        bool marked = false;
    };
    const Row* CurrentRow() const;
    bool Execute(std::string_view sql);

    SqliteDatabase m_database;
    std::vector<std::string> m_fieldNames;
    std::vector<Row> m_rows;
    int m_current = 1;
    int64_t m_lastIdentity = 0;
};

// Renames a legacy file "task" in `folder` to "task.edb"; does nothing when "task" is missing
// and fails (leaving both) when "task.edb" exists.
void AdoptLegacyTaskFile(const std::string& folder);

// The six fields of the table's current record.
TaskRecord ReadCurrentTask(const TaskTable& table);

// The task table with the one lock that every positioning-plus-read or positioning-plus-delete
// sequence holds, from whichever thread.
class SharedTaskTable {
public:
    class Access {
    public:
        Access(std::mutex& mutex, TaskTable& table) : m_lock(mutex), m_table(table) {}
        TaskTable* operator->() const { return &m_table; }
        TaskTable& operator*() const { return m_table; }

    private:
        std::unique_lock<std::mutex> m_lock;
        TaskTable& m_table;
    };

    // Holds the lock until the returned value goes out of scope.
    Access Lock() { return Access(m_mutex, m_table); }

private:
    std::mutex m_mutex;
    TaskTable m_table;
};

} // namespace horavox
