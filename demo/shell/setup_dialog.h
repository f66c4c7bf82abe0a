// The setup dialog shown before the demo opens its window: resolution, full screen, music,
// a quality list without effect, and centring for windowed mode.
#pragma once

#include "demo/shell/demo_options.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;

namespace lantern {

class SetupDialog : public QDialog {
public:
    explicit SetupDialog(QWidget* parent = nullptr);

    // The choices as they stand in the controls.
    DemoOptions Options() const;

private:
    void OnFullScreenClicked();

    QComboBox* m_resolution;
    QCheckBox* m_fullScreen;
    QCheckBox* m_music;
    QComboBox* m_quality;
    QCheckBox* m_centredOnTop;
};

// Shows the dialog modally; the options when accepted, nothing when cancelled.
std::optional<DemoOptions> RunSetupDialog();

} // namespace lantern
