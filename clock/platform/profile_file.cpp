// The file is handled as GBK bytes; only names and values cross the UTF-8 boundary.
#include "clock/platform/profile_file.h"

#include "clock/platform/gbk_text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace horavox {

namespace {

// One line as views into the read buffer. lineBreak is "\r\n", "\n", or empty for a last line
// without one, so a write can put back each line exactly as it was read.
struct Line {
    std::string_view text; // without its line break
    std::string_view lineBreak;
};

// The trimmed name and value of a name=value line, both viewing into the line they came from.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits on LF and moves a CR just before it into the line break. For example, "a\r\nb" gives
// {"a","\r\n"} and {"b",""}. Empty content gives no lines, and a file that ends in a break gives
// no empty last line.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t newline = content.find('\n', start);
        if (newline == std::string_view::npos) {
            lines.push_back({content.substr(start), {}});
            break;
        }
        size_t end = newline;
        // The end > start test makes sure the CR is taken only from this line's own bytes.
        if (end > start && content[end - 1] == '\r') {
            --end;
        }
        lines.push_back({content.substr(start, end - start), content.substr(end, newline + 1 - end)});
        start = newline + 1;
    }
    return lines;
}

// Strips only spaces and tabs, at both ends; other white space stays part of the text.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Compares names ignoring the case of single-byte letters; the second byte of a double-byte
// character is compared as it is, so two Chinese names never match by accident.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (IsGbkLeadByte(ca)) {
            if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
            continue;
        }
        // Only ASCII A to Z are folded: 'A' (65) becomes 'a' (97). Other single bytes compare as
        // they are.
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(ca) != lower(cb)) {
            return false;
        }
    }
    return true;
}

// A header is a trimmed line that starts with '['. Its name is what follows, up to a ']' if one is
// found, trimmed again. "[ Alarm ]" gives "Alarm".
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    line.remove_prefix(1);
    // A positive result p is taken as one past the index of ']', so the name keeps the first p-1
    // bytes. Any other result keeps the rest of the line.
    const int close = GbkFind(line, "]");
    return Trim(close > 0 ? line.substr(0, static_cast<size_t>(close - 1)) : line);
}

// Splits at the first '=', so a value may itself contain '='. A value wrapped in matching single
// or double quotes loses them: "x = 'a b'" gives key "x" and value "a b".
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return KeyLine{Trim(line.substr(0, equals)), value};
}

// Where a section and a key sit among the lines of a file.
struct Location {
    // Index of the first header that matches the section; empty when the section is absent.
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    // A new key is inserted after this line, so it lands before any blank lines that come ahead of
    // the next section.
    size_t lastContentLine = 0; // last non-blank line of the section (its header at least)
};

// Scans only the first matching section. The next header of any name ends it, so a later section
// with the same name is never searched. Lines before the first header belong to no section. Only
// the first matching key counts, but later lines still move lastContentLine.
Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location location;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].text)) {
            if (inSection) {
                break;
            }
            if (SameName(*name, section)) {
                inSection = true;
                location.sectionLine = i;
                location.lastContentLine = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!Trim(lines[i].text).empty()) {
            location.lastContentLine = i;
        }
        if (!location.keyLine) {
            if (const auto keyLine = ParseKeyLine(lines[i].text);
                keyLine && SameName(keyLine->key, key)) {
                location.keyLine = i;
            }
        }
    }
    return location;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Cuts to the longest value a read returns, without leaving half a character at the end.
std::string_view LimitValue(std::string_view value) {
    if (value.size() <= kMaxProfileValueBytes) {
        return value;
    }
    size_t end = 0;
    // Steps over whole characters. With the limit of 10239, a lead byte at index 10238 would need
    // a byte beyond the limit, so the loop stops and keeps 10238 bytes.
    while (end < kMaxProfileValueBytes) {
        const bool doubleByte = IsGbkLeadByte(static_cast<unsigned char>(value[end]));
        if (doubleByte && end + 2 > kMaxProfileValueBytes) {
            break;
        }
        end += doubleByte ? 2 : 1;
    }
    return value.substr(0, end);
}

// Each CR or LF becomes one space, so "a\r\nb" turns into "a  b" and the value cannot spill onto a
// second line.
std::string SingleLine(std::string_view value) {
    std::string line(value);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

// The process's file creation mask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "Umask:\t0022". stoul skips the tab and parses the rest as octal; if
        // the line is missing, 022 is assumed.
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    return 022;
}

// Writes `content` to a new file in the same folder and renames it over `path`, so that a
// crash or a full disk leaves either the old file or the new one, never a part of one.
bool ReplaceFile(const std::string& path, const std::string& content) {
    // The temporary file is placed next to the target so that rename() replaces it within one file
    // system. A bare name uses the current folder.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    struct stat existing{};
    // An existing file keeps its permission bits. A new one gets 0666 masked by the umask, instead
    // of the 0600 that mkstemp gives, so under umask 022 it becomes 0644.
    const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777
                                                            : 0666 & ~CurrentUmask();
    bool ok = fchmod(fd, mode) == 0;
    size_t written = 0;
    // write() may store fewer bytes than asked, so the loop resumes where it stopped. An
    // interrupted call retries, while zero or an error means failure.
    while (ok && written < content.size()) {
        const ssize_t result = write(fd, content.data() + written, content.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        ok = result > 0;
        written += ok ? static_cast<size_t>(result) : 0;
    }
    // The data is flushed to disk before the rename, so the name never points at unwritten
    // content. The file is always closed, and a failed close also counts as failure.
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
    }
    return ok;
}

// One writer at a time, so two threads never lose each other's changes.
std::mutex g_writeMutex;

} // namespace

// Converts section and key to GBK before matching, then converts the value back to UTF-8 after
// cutting it to kMaxProfileValueBytes.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        return std::string(defaultValue);
    }
    const std::vector<Line> lines = SplitLines(*content);
    const Location location = Locate(lines, Utf8ToGbk(section), Utf8ToGbk(key));
    if (!location.keyLine) {
        return std::string(defaultValue);
    }
    // ParseKeyLine cannot fail here, because Locate records only a line that parsed with a
    // matching key.
    return GbkToUtf8(LimitValue(ParseKeyLine(lines[*location.keyLine].text)->value));
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    // The lock covers read, edit and replace together, so two threads cannot both read the old
    // file and each drop the other's change.
    const std::lock_guard lock(g_writeMutex);
    const std::string content = ReadWholeFile(path).value_or(std::string());
    const std::vector<Line> lines = SplitLines(content);
    const std::string gbkSection = Utf8ToGbk(section);
    const std::string gbkKey = Utf8ToGbk(key);
    // The key is written in the caller's spelling, so a matched key whose case differs in the file
    // takes on the new case.
    const std::string keyLine = gbkKey + "=" + Utf8ToGbk(SingleLine(value));
    const Location location = Locate(lines, gbkSection, gbkKey);

    // New lines follow the file's own line breaks; a new file gets CR LF.
    std::string_view lineBreak = "\r\n";
    if (!lines.empty() && !lines.front().lineBreak.empty()) {
        lineBreak = lines.front().lineBreak;
    }

    std::string updated;
    updated.reserve(content.size() + keyLine.size() + gbkSection.size() + 8);
    // Copies each line unchanged, except that the matched key line is replaced in place. With
    // "[A]\nx=1\n\n[B]\n" and a new key y, "y=2" goes right after "x=1".
    for (size_t i = 0; i < lines.size(); ++i) {
        if (location.keyLine == i) {
            updated += keyLine;
            updated += lines[i].lineBreak.empty() ? lineBreak : lines[i].lineBreak;
            continue;
        }
        updated += lines[i].text;
        updated += lines[i].lineBreak;
        const bool insertAfterThisLine =
            location.sectionLine && !location.keyLine && location.lastContentLine == i;
        if (insertAfterThisLine) {
            // The file's last line may lack a break; one is added so the new key starts a line of
            // its own.
            if (lines[i].lineBreak.empty()) {
                updated += lineBreak;
            }
            updated += keyLine;
            updated += lineBreak;
        }
    }
    // A missing section is appended at the end, after a line break if the file does not already
    // end with one.
    if (!location.sectionLine) {
        if (!updated.empty() && updated.back() != '\n') {
            updated += lineBreak;
        }
        updated += "[" + gbkSection + "]";
        updated += lineBreak;
        updated += keyLine;
        updated += lineBreak;
    }
    return ReplaceFile(path, updated);
}

} // namespace horavox
