// The main window's design: its controls with their names, positions, sizes and captions.
#pragma once

class QLabel;
class QMainWindow;
class QPushButton;
class QTimer;
class QWidget;

namespace horavox {

inline constexpr char kMainWindowTitle[] = "【LumenVale】钟点鹊V3.1";
inline constexpr int kFullWidth = 273;
inline constexpr int kFullHeight = 167;
inline constexpr int kCompactWidth = 235;
inline constexpr int kCompactHeight = 66;

struct MainWindowForm {
    QWidget* central = nullptr;
    QLabel* face = nullptr;          // 标签3, the clock face
    QPushButton* hide = nullptr;     // 按钮1 "隐藏"
    QPushButton* status = nullptr;   // 按钮3 "状态"
    QPushButton* palette = nullptr;  // 按钮_调色板 "调色板"
    QPushButton* help = nullptr;     // 按钮4 "Help"
    QTimer* timer = nullptr;         // 时钟1, 1000 ms
};

// Creates the controls inside `window` (as its central widget) and returns them.
MainWindowForm BuildMainWindowForm(QMainWindow& window);

} // namespace horavox
