/*
 * Turns ShowBalloon's arguments into a Balloon and hands it to the subclass's Present; icon
 * numbers outside 0..3 become Information.
 */
#include "clock/platform/notifier.h"

namespace horavox {

void Notifier::ShowBalloon(std::string_view text, std::string_view title, int icon,
                           int timeoutMs) {
    Balloon balloon;
    balloon.text = std::string(text);
    balloon.title = std::string(title);
    balloon.icon = icon >= 0 && icon <= 3 ? static_cast<BalloonIcon>(icon) : BalloonIcon::Information;
    balloon.timeoutMs = timeoutMs;
    Present(balloon);
}

} // namespace horavox
