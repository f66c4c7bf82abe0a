#include "clock/platform/power.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace horavox {

bool LogindPower::Request(PowerAction action, bool force) {
    QDBusInterface manager("org.freedesktop.login1", "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", QDBusConnection::systemBus());
    if (!manager.isValid()) {
        return false;
    }
    const char* method = action == PowerAction::PowerOff ? "PowerOff"
                         : action == PowerAction::Reboot  ? "Reboot"
                                                          : "Suspend";
    // Interactive authorisation lets the desktop ask the user; a forced request does not ask.
    const QDBusReply<void> reply = manager.call(method, !force);
    return reply.isValid();
}

} // namespace horavox
