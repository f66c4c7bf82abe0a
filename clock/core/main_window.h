// The clock window: its face, the two display modes, staying on top, and the events it passes
// on to the rest of the program.
#pragma once

#include "clock/forms/main_window_form.h"

#include <QMainWindow>

#include <functional>

namespace horavox {

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    const MainWindowForm& Form() const { return m_form; }

    // Frame, size, face position and menu visibility of mode 1 (full) or 0 (compact).
    void ApplyDisplayMode(int mode);
    void SetFaceColours(unsigned textRgb, unsigned backgroundRgb);
    void SetAlwaysOnTop(bool onTop);
    bool IsAlwaysOnTop() const;

    // The close box asks; the window itself never closes (the program ends instead).
    std::function<void()> onCloseRequested;
    std::function<void()> onFaceDoubleClicked;
    std::function<void()> onMoved;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Changes window flags, which hides a shown window, and shows it again.
    void ChangeFlags(Qt::WindowFlags flags);

    MainWindowForm m_form;
};

} // namespace horavox
