// The task table: opening, field names, numbering through append, delete and purge, clearing,
// identities, the legacy file name, and a writer killed in the middle of its writes.
#include "clock/scheduler/task_table.h"
#include "clock/scheduler/task_table_schema.h"
#include "tests/clock/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horavox {
namespace {

// Record n has item "tone"+n and note "note "+n, always the alarm action; even n sets auto-delete,
// so Numbered(2) has it and Numbered(1) does not.
TaskRecord Numbered(int n) {
    return {"每天",
            "7:" + std::to_string(n),
            std::string(kActionAlarm),
            "tone" + std::to_string(n),
            "note " + std::to_string(n),
            n % 2 == 0};
}

// Each test gets a new empty task file in its own temp folder, already opened.
class TaskTableTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateEmptyTaskTable(m_path));
        ASSERT_TRUE(m_table.Open(m_path));
    }
    // The item texts of all records, in record order.
    std::vector<std::string> Items() {
        // Loops exactly RecordCount times, moving the table's cursor as it goes, so it leaves the
        // cursor after the last record.
        std::vector<std::string> items;
        m_table.GoToFirst();
        for (int i = 1; i <= m_table.RecordCount(); ++i) {
            items.push_back(m_table.ReadText(kFieldItem));
            m_table.Skip();
        }
        return items;
    }

    // Declared before m_path, which is built from it, and so destroyed after m_table: members are
    // destroyed in reverse order.
    TempFolder m_folder;
    std::string m_path = m_folder.File("task.edb");
    TaskTable m_table;
};

// Fields are numbered from 1; number 7 is past the six and gives an empty name. On an empty table,
// reads after GoToFirst give empty text, false and identity 0.
TEST_F(TaskTableTest, AnEmptyTableHasTheSixFieldsAndNoRecords) {
    EXPECT_EQ(m_table.RecordCount(), 0);
    ASSERT_EQ(m_table.FieldCount(), 6);
    const char* names[] = {"日期", "具体时间", "执行操作", "项目", "备注", "自动删除"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(m_table.FieldName(i), names[i - 1]);
    }
    EXPECT_EQ(m_table.FieldName(7), "");
    m_table.GoToFirst();
    EXPECT_EQ(m_table.ReadText(kFieldDate), "");
    EXPECT_FALSE(m_table.ReadBool(kFieldAutoDelete));
    EXPECT_EQ(m_table.CurrentIdentity(), 0);
    EXPECT_FALSE(CreateEmptyTaskTable(m_path)); // never over an existing file
}

// The quoted record mixes quotes, a semicolon and dashes, so its text has to come back byte for
// byte; an unknown field reads as empty, and a Skip past the last record reads as an empty
// TaskRecord.
TEST_F(TaskTableTest, AppendedRecordsReadBackTypedAndSurviveReopening) {
    const TaskRecord quoted{
        "2013年1月5日", "12:0", "DOS命令", "echo \"a'b\"; rm -rf x --", "", true};
    ASSERT_TRUE(m_table.Append(Numbered(1)));
    ASSERT_TRUE(m_table.Append(quoted));
    EXPECT_EQ(m_table.RecordCount(), 2);
    m_table.GoTo(2);
    EXPECT_EQ(m_table.CurrentRecord(), 2);
    EXPECT_EQ(ReadCurrentTask(m_table), quoted);
    EXPECT_EQ(m_table.ReadText("no such field"), "");

    TaskTable reopened;
    ASSERT_TRUE(reopened.Open(m_path));
    reopened.GoToFirst();
    EXPECT_EQ(ReadCurrentTask(reopened), Numbered(1));
    reopened.Skip();
    EXPECT_EQ(ReadCurrentTask(reopened), quoted);
    reopened.Skip();
    EXPECT_EQ(ReadCurrentTask(reopened), TaskRecord{});
}

// Delete only marks a record and keeps the count at 4; Purge removes it, and the fourth record
// keeps its identity while its position becomes 3.
TEST_F(TaskTableTest, DeleteAndPurgeRenumberTheLaterRecords) {
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(m_table.Append(Numbered(i)));
    }
    m_table.GoTo(4);
    const int64_t fourth = m_table.CurrentIdentity();
    m_table.GoTo(2);
    m_table.Delete();
    EXPECT_EQ(m_table.RecordCount(), 4); // only marked until the purge
    ASSERT_TRUE(m_table.Purge());
    EXPECT_EQ(Items(), (std::vector<std::string>{"tone1", "tone3", "tone4"}));
    EXPECT_EQ(m_table.FindIdentity(fourth), 3);

    TaskTable reopened;
    ASSERT_TRUE(reopened.Open(m_path));
    EXPECT_EQ(reopened.RecordCount(), 3);
    reopened.GoTo(2);
    EXPECT_EQ(reopened.ReadText(kFieldItem), "tone3");
}

// Clear empties the table, but the next append gets a new identity, and looking up the old one
// gives 0, meaning not found.
TEST_F(TaskTableTest, IdentitiesAreNeverReusedAfterClearing) {
    ASSERT_TRUE(m_table.Append(Numbered(1)));
    m_table.GoToFirst();
    const int64_t first = m_table.CurrentIdentity();
    ASSERT_TRUE(m_table.Clear());
    EXPECT_EQ(m_table.RecordCount(), 0);
    ASSERT_TRUE(m_table.Append(Numbered(2)));
    m_table.GoToFirst();
    EXPECT_NE(m_table.CurrentIdentity(), first);
    EXPECT_EQ(m_table.FindIdentity(first), 0);
}

// Four paths must fail: a missing file, plain text, an SQLite file whose task table has only two
// of the fields, and a folder; after a failed open the counts are 0 and writes fail.
TEST_F(TaskTableTest, OnlyATaskTableOpens) {
    const std::string text = m_folder.File("text.edb");
    WriteFileBytes(text, "日期,具体时间\n");
    const std::string other = m_folder.File("other.edb");
    {
        TaskTable scratch;
        sqlite3* database = nullptr;
        sqlite3_open(other.c_str(), &database);
        sqlite3_exec(database, "CREATE TABLE task (\"日期\" TEXT, \"具体时间\" TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(database);
    }
    for (const std::string& path : {m_folder.File("missing.edb"), text, other, m_folder.Path()}) {
        SCOPED_TRACE(path);
        TaskTable table;
        EXPECT_FALSE(table.Open(path));
        EXPECT_EQ(table.RecordCount(), 0);
        EXPECT_EQ(table.FieldCount(), 0);
        EXPECT_FALSE(table.Append(Numbered(1)));
        EXPECT_FALSE(table.Clear());
    }
    // A failed open must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing.edb")));
}

// The legacy file is called "task", with no extension; adoption renames it to "task.edb" in the
// given folder.
TEST_F(TaskTableTest, TheLegacyFileTakesTheNewNameUnlessThatExists) {
    TempFolder program;
    ASSERT_TRUE(CreateEmptyTaskTable(program.File("task")));
    AdoptLegacyTaskFile(program.Path());
    EXPECT_FALSE(std::filesystem::exists(program.File("task")));
    EXPECT_TRUE(TaskTable().Open(program.File("task.edb")));

    // Both there: the existing table stays and so does the old file.
    ASSERT_TRUE(m_table.Append(Numbered(1)));
    WriteFileBytes(m_folder.File("task"), "old");
    AdoptLegacyTaskFile(m_folder.Path());
    EXPECT_EQ(ReadFileBytes(m_folder.File("task")), "old");
    TaskTable kept;
    ASSERT_TRUE(kept.Open(m_path));
    EXPECT_EQ(kept.RecordCount(), 1);
}

// Three rounds on the same file, each kill coming later than the one before; a round starts from
// whatever the last killed writer left behind.
TEST_F(TaskTableTest, AWriterKilledMidWriteLeavesAReadableTable) {
    for (int round = 0; round < 3; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Child side: it keeps only the write end of the pipe.
            close(progress[0]);
            TaskTable table;
            if (!table.Open(m_path)) {
                // _exit leaves the forked child without running the test framework's exit
                // handling, which the child shares with the parent.
                _exit(1);
            }
            // Large records, so that each append spans several pages of the file.
            for (int i = 0;; ++i) {
                TaskRecord record = Numbered(i);
                // 6000 copies of one letter chosen by i mod 26, e.g. i = 27 gives 'b'.
                record.note = std::string(6000, static_cast<char>('a' + i % 26));
                table.Append(record);
                // Every seventh append (i = 6, 13, ...) also deletes and purges record 1.
                if (i % 7 == 6) {
                    table.GoTo(1);
                    table.Delete();
                    table.Purge();
                }
                const char tick = 1;
                (void)!write(progress[1], &tick, 1);
            }
        }
        // The parent closes its write end so that a read returns end-of-file instead of blocking
        // once the child has died.
        close(progress[1]);
        // Killed a little after a few changes were made, somewhere inside a later one.
        for (int changes = 0; changes < 4;) {
            char tick = 0;
            ASSERT_EQ(read(progress[0], &tick, 1), 1);
            ++changes;
        }
        // Waits 3, 10 and 17 ms in rounds 0, 1 and 2.
        usleep(3000 + round * 7000);
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        close(progress[0]);
        // A signal exit shows the child was killed while writing; a failed open would instead end
        // with exit code 1.
        ASSERT_TRUE(WIFSIGNALED(status));

        TaskTable table;
        ASSERT_TRUE(table.Open(m_path));
        EXPECT_GE(table.RecordCount(), 3);
        table.GoToFirst();
        for (int i = 1; i <= table.RecordCount(); ++i, table.Skip()) {
            // Every record is whole: its note is the one letter its number gives.
            const std::string item = table.ReadText(kFieldItem);
            // Items are "tone"+n, so substr(4) gives n, e.g. "tone27" gives 27 and the expected
            // letter 'b'.
            const int n = std::stoi(item.substr(4));
            EXPECT_EQ(table.ReadText(kFieldNote),
                      std::string(6000, static_cast<char>('a' + n % 26)));
        }
    }
}

} // namespace
} // namespace horavox
