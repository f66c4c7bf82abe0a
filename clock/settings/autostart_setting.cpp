/*
 * Brings the login autostart entry in line with the check box and records a removal or a
 * successful addition in the kjqd switch. It returns the text of the balloon to show.
 */
#include "clock/settings/autostart_setting.h"

#include "clock/platform/autostart.h"
#include "clock/settings/config.h"
#include "clock/settings/config_keys.h"

namespace horavox {

std::string UpdateAutostart(bool enable, Autostart& autostart, const Config& config,
                            const std::string& programPath) {
    if (autostart.Exists()) {
        // An entry that exists while enabling is left as it is, and the switch is not written.
        if (!enable) {
            autostart.Remove();
            config.Write(keys::kClock, keys::kAutostart, kOff);
        }
        return std::string(kSavedMessage);
    }
    if (!enable) {
        return std::string(kSavedMessage);
    }
    // A failed write leaves the switch unchanged and returns the warning instead of the saved
    // message.
    if (!autostart.Write(programPath)) {
        return std::string(kAutostartFailedMessage);
    }
    config.Write(keys::kClock, keys::kAutostart, kOn);
    return std::string(kSavedMessage);
}

} // namespace horavox
