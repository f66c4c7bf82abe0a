// The dialog runs under Qt; the toolkit is shut down again before SDL takes the display.
#include "demo/shell/demo_entry.h"

#include "demo/shell/demo_run.h"
#include "demo/shell/setup_dialog.h"

#include <QApplication>
#include <memory>
#include <optional>

namespace lantern {

int LanternMain(int argc, char** argv, Timeline& timeline) {
    std::optional<DemoOptions> options;
    {
        std::unique_ptr<QApplication> ownApplication;
        if (QApplication::instance() == nullptr) {
            ownApplication = std::make_unique<QApplication>(argc, argv);
        }
        options = RunSetupDialog();
    }
    if (!options) {
        return 0;
    }
    return RunDemo(*options, timeline);
}

} // namespace lantern
