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

struct HideConfirmForm {
    QLabel* note = nullptr;         // 标签1
    QCheckBox* dontAsk = nullptr;   // 选择框1 "以后不再显示直接隐藏"
    QPushButton* ok = nullptr;      // 按钮1 "确定"
    QPushButton* cancel = nullptr;  // 按钮2 "取消"
};
HideConfirmForm BuildHideConfirmForm(QWidget& window);

struct FeedbackForm {
    QLineEdit* contact = nullptr;     // 编辑框1
    QPlainTextEdit* message = nullptr; // 编辑框3
    QPushButton* ok = nullptr;        // 按钮1 "确定"
};
FeedbackForm BuildFeedbackForm(QWidget& window);

} // namespace horavox
