/*
 * Tests reading and writing INI-style profile files through ReadProfileString and
 * WriteProfileString, on one sys.ini path inside a fresh temporary folder for each test. The
 * fixture wraps both calls on that path, and each test first seeds the raw bytes with
 * WriteFileBytes, then checks either the values read back or the exact bytes left on disk. The
 * strings in the code are UTF-8, while the bytes on disk are GBK. The cases cover names in any
 * case, first matches winning, new keys and sections, the value length limit, line breaks inside
 * values, corrupt input and failed writes.
 */
#include "clock/platform/gbk_text.h"
#include "clock/platform/profile_file.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horavox {
namespace {

class ProfileFileTest : public testing::Test {
protected:
    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback = "") {
        return ReadProfileString(m_path, section, key, fallback);
    }
    bool Write(const std::string& section, const std::string& key, const std::string& value) {
        return WriteProfileString(m_path, section, key, value);
    }

    TempFolder m_folder;
    // Built from m_folder, so m_folder must stay declared above it, because members are
    // constructed in declaration order.
    std::string m_path = m_folder.File("sys.ini");
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGiveTheDefault) {
    // No file exists yet, so the fallback comes back unchanged.
    EXPECT_EQ(Read("bsd", "zd", "假"), "假");
    WriteFileBytes(m_path, "[bsd]\r\nzd=真\r\n");
    EXPECT_EQ(Read("mp3", "zd", "x"), "x");
    EXPECT_EQ(Read("bsd", "bd", ""), "");
}

TEST_F(ProfileFileTest, ReadsGbkBytesAsUtf8WithNamesInAnyCase) {
    // The spaces around "ZD" and around "真" are trimmed on reading, and section and key names
    // match whatever their case.
    WriteFileBytes(m_path, Utf8ToGbk("[BSD]\r\n  ZD = 真 \r\n状态1=1\r\n[位置]\r\n伸缩=-150.300\r\n"));
    EXPECT_EQ(Read("bsd", "zd"), "真");
    EXPECT_EQ(Read("Bsd", "Zd"), "真");
    EXPECT_EQ(Read("bsd", "状态1"), "1");
    EXPECT_EQ(Read("位置", "伸缩"), "-150.300");
}

// Names whose second bytes differ only as upper and lower case letters ("乙" B1 41 / "盿"
// B1 61 do not fold to each other) stay different names.
TEST_F(ProfileFileTest, CaseFoldingNeverTouchesDoubleByteCharacters) {
    WriteFileBytes(m_path, "[s]\r\n\xB1\x41=first\r\n");
    // Both keys are passed as UTF-8 made from GBK bytes, so the lookup compares exactly those two
    // bytes with the name on disk.
    EXPECT_EQ(ReadProfileString(m_path, "s", GbkToUtf8("\xB1\x61"), "none"), "none");
    EXPECT_EQ(ReadProfileString(m_path, "s", GbkToUtf8("\xB1\x41"), "none"), "first");
}

TEST_F(ProfileFileTest, FirstSectionAndFirstKeyWin) {
    // A second "k" in the same section and the whole repeated "[a]" section are both ignored.
    WriteFileBytes(m_path, "[a]\nk=1\nk=2\n[a]\nk=3\n");
    EXPECT_EQ(Read("a", "k"), "1");
}

TEST_F(ProfileFileTest, WritingCreatesFileSectionAndKey) {
    ASSERT_TRUE(Write("bsd", "状态1", "1"));
    // A file created from nothing gets CRLF line ends and no blank lines.
    EXPECT_EQ(ReadFileBytes(m_path), Utf8ToGbk("[bsd]\r\n状态1=1\r\n"));
    ASSERT_TRUE(Write("bsd", "new", "1"));
    ASSERT_TRUE(Write("位置", "伸缩", "0.512"));
    // The new key goes after the last line of its section, and the new section goes at the end of
    // the file.
    EXPECT_EQ(ReadFileBytes(m_path), Utf8ToGbk("[bsd]\r\n状态1=1\r\nnew=1\r\n[位置]\r\n伸缩=0.512\r\n"));
    EXPECT_EQ(Read("bsd", "new"), "1");
}

TEST_F(ProfileFileTest, WritingReplacesOnlyThatValue) {
    const std::string before =
        "; comment line\n"
        "[bsd]\n"
        "   odd   spacing   =  kept  \n"
        "zd=假\n"
        "unknown=\x01\x02 junk\n"
        "\n"
        "[other]\n"
        "zd=untouched\n";
    WriteFileBytes(m_path, before);
    ASSERT_TRUE(Write("BSD", "ZD", "真"));
    std::string expected = before;
    // Only that one line changes, and the key keeps the spelling passed to the write ("ZD"). The
    // comment, the spacing and the control bytes around it stay byte for byte.
    expected.replace(expected.find("zd=假"), std::string("zd=假").size(), "ZD=" + Utf8ToGbk("真"));
    EXPECT_EQ(ReadFileBytes(m_path), expected);
    // A new key goes after the section's last line, before the blank line that ends it.
    ASSERT_TRUE(Write("bsd", "bd", "真"));
    EXPECT_NE(ReadFileBytes(m_path).find("unknown=\x01\x02 junk\nbd=" + Utf8ToGbk("真") + "\n\n[other]"),
              std::string::npos);
    EXPECT_EQ(Read("other", "zd"), "untouched");
}

TEST_F(ProfileFileTest, FileWithoutFinalLineBreak) {
    WriteFileBytes(m_path, "[a]\nx=1");
    ASSERT_TRUE(Write("a", "y", "2"));
    ASSERT_TRUE(Write("b", "z", "3"));
    // A line break is added after "x=1" before anything is appended. Here the appended lines end
    // in "\n", not the "\r\n" that a newly created file gets.
    EXPECT_EQ(ReadFileBytes(m_path), "[a]\nx=1\ny=2\n[b]\nz=3\n");
}

TEST_F(ProfileFileTest, ValuesAreOneLineOfAtMost10239Bytes) {
    // A value of exactly the limit survives the round trip.
    const std::string longest(kMaxProfileValueBytes, 'v');
    ASSERT_TRUE(Write("a", "long", longest));
    EXPECT_EQ(Read("a", "long"), longest);
    // On disk the value is longer than the limit, and reading keeps only the first
    // kMaxProfileValueBytes bytes.
    WriteFileBytes(m_path, "[a]\nlong=" + longest + "tail\n");
    EXPECT_EQ(Read("a", "long"), longest);
    // A cut in the middle of a double-byte character drops the half character.
    WriteFileBytes(m_path, "[a]\nk=" + std::string(kMaxProfileValueBytes - 1, 'v') + "\xB1\xED\n");
    EXPECT_EQ(Read("a", "k"), std::string(kMaxProfileValueBytes - 1, 'v'));
    // Line breaks cannot smuggle other keys into the file.
    ASSERT_TRUE(Write("a", "city", "x\r\nzd=真"));
    // Each of CR and LF became one space, so "\r\n" turned into two spaces and the text stayed
    // part of the "city" value.
    EXPECT_EQ(Read("a", "city"), "x  zd=真");
    EXPECT_EQ(Read("a", "zd", "missing"), "missing");
}

TEST_F(ProfileFileTest, CorruptFileStillReadsAndWrites) {
    std::string junk;
    for (int i = 0; i < 4096; ++i) {
        // The multiplier is odd, so every run of 256 consecutive values of i yields all 256 byte
        // values, NUL and line breaks included.
        junk += static_cast<char>((i * 7919) & 0xFF);
    }
    // Before the section there is a 200000-byte line. After the value there is a line made of two
    // NUL bytes and a "[", which the read and the write must both get past.
    const std::string content = junk + "\n" + std::string(200000, 'x') + "\n[bsd]\nzd=" +
                                Utf8ToGbk("真") + "\n" + std::string("\0\0[", 3) + "\n";
    WriteFileBytes(m_path, content);
    EXPECT_EQ(Read("bsd", "zd"), "真");
    ASSERT_TRUE(Write("bsd", "bd", "假"));
    const std::string after = ReadFileBytes(m_path);
    // Only the final four bytes (the NUL-NUL-"[" line and its break) are left out of the
    // comparison, so the new key may land after the zd line while every earlier byte must stay
    // intact.
    EXPECT_EQ(after.substr(0, content.size() - 4), content.substr(0, content.size() - 4));
    EXPECT_EQ(Read("bsd", "bd"), "假");
}

// Root writes into read-only folders, so as root the write is tried by a child process that
// has given up root.
bool WriteAsUnprivilegedUser(const std::string& path) {
    // A user that is not root is already refused by the read-only folder, so the write is tried
    // directly.
    if (geteuid() != 0) {
        return WriteProfileString(path, "bsd", "zd", "2");
    }
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because once the user is no longer root the process can no
        // longer change its group.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        // _exit leaves the child without running the test framework's exit handlers or flushing
        // stdio buffers copied from the parent.
        _exit(dropped && !WriteProfileString(path, "bsd", "zd", "2") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This reports false only when the child exited with 0, meaning it gave up root and the write
    // failed. A failed drop, a crash or a successful write all report true, which the caller's
    // EXPECT_FALSE then catches.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProfileFileTest, FailedWriteInUnwritableFolderLeavesTheOldFile) {
    WriteFileBytes(m_path, "[bsd]\nzd=1\n");
    chmod(m_path.c_str(), 0644);
    // The file itself stays writable by its owner and only the folder becomes read-only, so any
    // failure comes from the folder.
    chmod(m_folder.Path().c_str(), 0555);
    EXPECT_FALSE(WriteAsUnprivilegedUser(m_path));
    // Write access is given back so that the temporary folder can be removed afterwards.
    chmod(m_folder.Path().c_str(), 0700);
    EXPECT_EQ(ReadFileBytes(m_path), "[bsd]\nzd=1\n");
}

TEST_F(ProfileFileTest, FailedWriteIntoMissingFolderReportsFalse) {
    EXPECT_FALSE(WriteProfileString(m_folder.File("missing/sys.ini"), "a", "b", "c"));
}

TEST_F(ProfileFileTest, WriteKeepsPermissionsAndLeavesNoTemporaryFiles) {
    WriteFileBytes(m_path, "[a]\nb=1\n");
    chmod(m_path.c_str(), 0640);
    ASSERT_TRUE(Write("a", "b", "2"));
    struct stat info{};
    ASSERT_EQ(stat(m_path.c_str(), &info), 0);
    // The rewritten file keeps mode 0640 rather than getting some default mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        ++files;
    }
    // Only sys.ini may remain in the folder, with no leftover files beside it.
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace horavox
