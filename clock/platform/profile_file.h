// Profile (INI) files as the program's settings file uses them: GBK bytes on disk,
// case-insensitive section and key names, defaults for whatever is missing, and writes that
// change one value and leave every other byte of the file as it was.
#pragma once

#include <string>
#include <string_view>

namespace horavox {

// Longest value a read returns, in bytes of the file.
inline constexpr size_t kMaxProfileValueBytes = 10239;

// The value of `key` in `section` (UTF-8 in and out), or `defaultValue` when the file, the
// section or the key is missing. The first matching section and key count.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

// Sets `key` in `section` to `value`, creating the file, the section and the key as needed.
// Line breaks in the value become blanks, since a value is one line. The file is replaced
// atomically: on failure (for example a read-only folder or a full disk) it is unchanged and
// the result is false.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace horavox
