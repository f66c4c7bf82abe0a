// Command tasks for real: the text runs byte for byte as a private /bin/sh script, and nothing
// else runs.
#include "clock/platform/script_runner.h"
#include "tests/clock/temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace horavox {
namespace {

// Waits up to five seconds for `path` to hold `content`.
bool WaitForContent(const std::string& path, const std::string& content) {
    // Polls every 10 ms against a five-second deadline, so a script still writing is waited for
    // and a stuck one fails the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Compares the whole file, so a partly written file keeps the loop waiting.
    while (ReadFileBytes(path) != content) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class CommandScriptTest : public testing::Test {
protected:
    void SetUp() override {
        // The old value is saved and the variable pointed at m_runtime, so scripts land in a
        // folder the test owns; TearDown restores it, or unsets it if it was absent.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_savedRuntime = runtime != nullptr ? std::optional<std::string>(runtime) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
    }
    void TearDown() override {
        if (m_savedRuntime) {
            setenv("XDG_RUNTIME_DIR", m_savedRuntime->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    // A shell word that names `path`, which holds no quote.
    std::string Quoted(const std::string& name) { return "'" + m_folder.File(name) + "'"; }

    TempFolder m_runtime;
    TempFolder m_folder;
    std::optional<std::string> m_savedRuntime;
};

TEST_F(CommandScriptTest, QuotesSubstitutionsSemicolonsAndLinesRunVerbatim) {
    // $0 is the script's own path, so the first line copies the script, its mode and its folder;
    // the printf line holds quotes and an escaped $( that must stay text; the next line has a real
    // substitution and a semicolon; a comment line hides a touch that must not run; the last line
    // has no newline.
    const std::string text = "cat \"$0\" > " + Quoted("copy") + "; stat -c %a \"$0\" > " +
                             Quoted("mode") + "; dirname \"$0\" > " + Quoted("where") + "\n" +
                             "printf '%s\\n' \"it's; \\\"quoted\\\" \\$(not run)\" > " +
                             Quoted("out") + "\n" + "echo $(echo sub; echo shell) >> " +
                             Quoted("out") + "; echo semi >> " + Quoted("out") + "\n# ; touch " +
                             Quoted("injected") + "\n" + "echo done >> " + Quoted("out");
    ASSERT_TRUE(RunPrivateScript(text));
    // echo joins the substitution's two output lines into "sub shell"; reaching "done" shows the
    // script ran to its last line.
    ASSERT_TRUE(WaitForContent(m_folder.File("out"),
                               "it's; \"quoted\" $(not run)\nsub shell\nsemi\ndone\n"));
    // The copied script equals the text exactly, so nothing was added or changed when it was
    // written.
    EXPECT_EQ(ReadFileBytes(m_folder.File("copy")), text);
    // stat prints 700: only the owner may read, write or run the script.
    EXPECT_EQ(ReadFileBytes(m_folder.File("mode")), "700\n");
    // The script's folder is the runtime folder set in SetUp.
    EXPECT_EQ(ReadFileBytes(m_folder.File("where")), m_runtime.Path() + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("injected")));
    // The script file goes once the shell has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits up to five seconds for the runtime folder to empty; the check after the loop decides
    // the outcome.
    while (!std::filesystem::is_empty(m_runtime.Path()) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_runtime.Path()));
}

TEST_F(CommandScriptTest, EachScriptIsANewPrivateFileElsewhereInTmp) {
    // Two writes give two different paths, each holding its own text.
    const std::optional<std::string> first = WritePrivateScript("a");
    const std::optional<std::string> second = WritePrivateScript("b");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadFileBytes(*first), "a");
    // Masking with perms::all drops the special bits so only the rwx bits, 0700, are compared.
    EXPECT_EQ(std::filesystem::status(*second).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    std::filesystem::remove(*first);
    std::filesystem::remove(*second);

    // With XDG_RUNTIME_DIR naming a folder that does not exist, scripts go to /tmp instead.
    setenv("XDG_RUNTIME_DIR", m_folder.File("missing").c_str(), 1);
    EXPECT_EQ(PrivateScriptFolder(), "/tmp");
}

} // namespace
} // namespace horavox
