/*
 * Parses numbers and colours out of setting texts and reads and writes single keys of the settings
 * file through the profile functions. Each Read or Write goes to the file at the time of the call.
 */
#include "clock/settings/config.h"

#include "clock/platform/gbk_text.h"
#include "clock/platform/profile_file.h"

#include <cstdlib>
#include <string>

namespace horavox {

double TextToNumber(std::string_view text) {
    // strtod would also read hexadecimal, "inf" and "nan"; only a plain decimal number counts.
    size_t end = 0;
    // Spaces and tabs before the number are skipped, so strtod receives only the sign, digits and
    // point that were checked.
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) {
        ++end;
    }
    const size_t start = end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    bool digits = false;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
            digits = true;
        }
    }
    // A text holding no digit, such as "-" or ".", gives 0; ".5" counts and gives 0.5, and
    // "12.5abc" passes only "12.5" to strtod.
    if (!digits) {
        return 0.0;
    }
    return std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
}

std::optional<unsigned> ParseColour(std::string_view text) {
    const std::vector<std::string> parts = GbkSplit(text, ".");
    if (parts.size() != 3) {
        return std::nullopt;
    }
    unsigned colour = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Each part is truncated to an int and cut to its low byte, so "1.2.3" gives 0x030201,
        // "300" gives 44 and "-1" gives 255.
        const auto channel = static_cast<unsigned>(static_cast<int>(TextToNumber(parts[i])) & 0xFF);
        colour |= channel << (8 * i);
    }
    return colour;
}

std::string Config::Read(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const {
    return ReadProfileString(m_path, section, key, defaultValue);
}

bool Config::Write(std::string_view section, std::string_view key, std::string_view value) const {
    return WriteProfileString(m_path, section, key, value);
}

} // namespace horavox
