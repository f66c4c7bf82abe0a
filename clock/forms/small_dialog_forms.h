// Designs of the small windows: the time pop-up, the hide confirmation and the feedback form.
// (The first-run splash has no controls; its size is kSplashWidth × kSplashHeight.)
#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace horavox {

inline constexpr int kSplashWidth = 437;
inline constexpr int kSplashHeight = 298;

inline constexpr int kTimePopupWidth = 225;
inline constexpr int kTimePopupHeight = 86;

struct TimePopupForm {
    QLabel* heading = nullptr; // 标签2
    QLabel* time = nullptr;    // 标签1
    QPushButton* never = nullptr; // 按钮1 "不再显示"
};
TimePopupForm BuildTimePopupForm(QWidget& window);

} // namespace horavox
