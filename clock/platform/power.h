// Powering the machine off, restarting it or sending it to stand-by.
#pragma once

namespace horavox {

enum class PowerAction { PowerOff, Reboot, Suspend };

class Power {
public:
    virtual ~Power() = default;
    // Asks the system; false when it refuses (no right, no service). `force` does not wait
    // for other programs or ask the user.
    virtual bool Request(PowerAction action, bool force) = 0;
};

// systemd-logind over the system D-Bus.
class LogindPower final : public Power {
public:
    bool Request(PowerAction action, bool force) override;
};

} // namespace horavox
