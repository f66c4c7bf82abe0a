// Build step: puts an empty task table at the given path. A task table already there is kept
// (it may hold the tasks of someone running the build's program), only its time is renewed.
#include "clock/scheduler/task_table.h"
#include "clock/scheduler/task_table_schema.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TASK_TABLE_PATH\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    std::error_code error;
    horavox::TaskTable existing;
    if (existing.Open(path)) {
        existing.Close();
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(),
                                         error);
        return 0;
    }
    const std::string fresh = path + ".new";
    std::filesystem::remove(fresh, error);
    if (!horavox::CreateEmptyTaskTable(fresh)) {
        std::fprintf(stderr, "cannot write %s\n", fresh.c_str());
        return 1;
    }
    std::filesystem::rename(fresh, path, error);
    if (error) {
        std::fprintf(stderr, "cannot replace %s: %s\n", path.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
