// The settings file sys.ini: reading and writing single keys at the moment they are needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace horavox {

// Switch texts: only the exact text kOn counts as on.
inline constexpr std::string_view kOn = "真";
inline constexpr std::string_view kOff = "假";

inline std::string_view SwitchText(bool on) {
    return on ? kOn : kOff;
}

// The leading decimal number of a text ("12.5abc" is 12.5); anything unreadable gives 0.
double TextToNumber(std::string_view text);

// A colour written as "R.G.B", as a 24-bit value with red in the lowest byte; nothing when the
// text does not split into exactly three parts.
std::optional<unsigned> ParseColour(std::string_view text);

class Config {
public:
    explicit Config(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // The value, or `defaultValue` when the file, section or key is missing.
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view defaultValue = {}) const;
    // Creates what is missing; a failure is not reported to the user, the value is just lost.
    bool Write(std::string_view section, std::string_view key, std::string_view value) const;

    bool IsOn(std::string_view section, std::string_view key) const {
        return Read(section, key) == kOn;
    }
    double ReadNumber(std::string_view section, std::string_view key) const {
        return TextToNumber(Read(section, key));
    }

private:
    std::string m_path;
};

} // namespace horavox
