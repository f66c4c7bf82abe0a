// The actions outside the program: the power request of a shutdown item, opening an item,
// ending processes by window title or executable name.
#include "clock/platform/fakes/fake_platform.h"
#include "clock/scheduler/task_actions.h"
#include "tests/clock/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace horavox {
namespace {

// Only the three exact item texts map to a power action; any other text, even empty, gives
// nullopt.
TEST(TaskActions, ShutdownItems) {
    EXPECT_EQ(ShutdownActionFor("关机"), PowerAction::PowerOff);
    EXPECT_EQ(ShutdownActionFor("重启"), PowerAction::Reboot);
    EXPECT_EQ(ShutdownActionFor("待机"), PowerAction::Suspend);
    EXPECT_EQ(ShutdownActionFor("重新启动"), std::nullopt);
    EXPECT_EQ(ShutdownActionFor(""), std::nullopt);
}

// Each item reaches the fake shell as one string, sorted by kind: the executable file is run, the
// document and the folder are opened, and the URL goes to urls, with blanks, semicolons and the
// query string kept intact.
TEST(TaskActions, ItemsOpenAsOneArgumentByKind) {
    TempFolder folder;
    const std::string program = folder.File("run me.sh");
    WriteFileBytes(program, "#!/bin/sh\n");
    // Adding owner execute makes this file a program, so it is run rather than opened.
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const std::string document = folder.File("a; b.txt");
    WriteFileBytes(document, "text");
    FakeShell shell;
    OpenItem(shell, program);
    OpenItem(shell, document);
    OpenItem(shell, folder.Path());
    OpenItem(shell, "http://example.invalid/?q=1&r=2");
    EXPECT_EQ(shell.runs, std::vector<std::string>{program});
    EXPECT_EQ(shell.opened, (std::vector<std::string>{document, folder.Path()}));
    EXPECT_EQ(shell.urls, std::vector<std::string>{"http://example.invalid/?q=1&r=2"});
}

// A window titled "Notes" is owned by pid 7: "Notes" ends 7 by that title, not pid 6 by name;
// "NOTES" matches no title and ends only pid 5; the empty and unknown names end nothing.
TEST(TaskActions, AWindowTitleComesBeforeExecutableNames) {
    FakeProcessTable processes;
    processes.processes = {{5, "notes"}, {6, "Notes"}, {7, "editor"}};
    processes.windows = {{"Notes", 7}};
    EndProcessByName(processes, "Notes");
    EndProcessByName(processes, "NOTES");
    EndProcessByName(processes, "");
    EndProcessByName(processes, "nothing");
    EXPECT_EQ(processes.ended, (std::vector<int>{7, 5}));
}

// The window's pid 99 is not in the process list; the attempt on it is recorded, and the name
// match then ends pid 5.
TEST(TaskActions, AWindowOfAnotherUserFallsBackToTheName) {
    FakeProcessTable processes;
    processes.processes = {{5, "qq.exe"}};
    processes.windows = {{"qq.exe", 99}}; // not in this user's list, so End refuses
    EndProcesses(processes, "qq.exe");
    EXPECT_EQ(processes.ended, (std::vector<int>{99, 5}));
}

} // namespace
} // namespace horavox
