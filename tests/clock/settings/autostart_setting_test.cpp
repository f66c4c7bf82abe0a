/*
 * Tests UpdateAutostart with a fake autostart entry and a real config file in a temp folder, then
 * the desktop-entry writer on disk. UpdateAutostart changes the entry only when its presence
 * differs from the request and writes the config switch only after such a change succeeds. A
 * failed write returns the failure message and leaves the switch unwritten.
 */
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/autostart_setting.h"
#include "clock/settings/config.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

class UpdateAutostartTest : public testing::Test {
protected:
    std::string Update(bool enable) {
        return UpdateAutostart(enable, m_autostart, m_config, "/opt/horavox/horavox");
    }
    std::string Switch() const { return m_config.Read(keys::kClock, keys::kAutostart, "<none>"); }

    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakeAutostart m_autostart;
};

TEST_F(UpdateAutostartTest, EnablingCreatesTheEntryAndSetsTheSwitch) {
    EXPECT_EQ(Update(true), kSavedMessage);
    EXPECT_TRUE(m_autostart.exists);
    EXPECT_EQ(m_autostart.programPath, "/opt/horavox/horavox");
    EXPECT_EQ(Switch(), "真");
}

TEST_F(UpdateAutostartTest, DisablingRemovesTheEntryAndClearsTheSwitch) {
    m_autostart.exists = true;
    EXPECT_EQ(Update(false), kSavedMessage);
    EXPECT_FALSE(m_autostart.exists);
    EXPECT_EQ(Switch(), "假");
}

// Already in step either way: no write or removal happens, so the switch is never written.
TEST_F(UpdateAutostartTest, NothingChangesWhenAlreadyInStep) {
    EXPECT_EQ(Update(false), kSavedMessage);
    EXPECT_EQ(m_autostart.writes + m_autostart.removals, 0);
    EXPECT_EQ(Switch(), "<none>");

    m_autostart.exists = true;
    EXPECT_EQ(Update(true), kSavedMessage);
    EXPECT_EQ(m_autostart.writes, 0);
    EXPECT_EQ(Switch(), "<none>");
}

TEST_F(UpdateAutostartTest, FailedWriteWarnsAndKeepsTheSwitch) {
    m_autostart.writable = false;
    EXPECT_EQ(Update(true), kAutostartFailedMessage);
    EXPECT_EQ(Switch(), "<none>");
}

// The path holds a space, a dollar and a quote: the Exec value goes in double quotes, with the
// dollar and the quote escaped by backslashes that are then doubled again; Write also creates the
// missing autostart folder.
TEST(XdgAutostartTest, WritesAQuotedDesktopEntryAndRemovesIt) {
    TempFolder folder;
    XdgAutostart autostart(folder.File("autostart/horavox.desktop"));
    EXPECT_FALSE(autostart.Exists());
    ASSERT_TRUE(autostart.Write("/home/a b/$x\"/horavox"));
    EXPECT_TRUE(autostart.Exists());
    const std::string entry = ReadFileBytes(folder.File("autostart/horavox.desktop"));
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/home/a b/\\\\$x\\\\\"/horavox\"\n"), std::string::npos);
    EXPECT_TRUE(autostart.Remove());
    EXPECT_FALSE(autostart.Exists());
}

} // namespace
} // namespace horavox
