// The countdown window's design.
#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace horavox {

inline constexpr int kCountdownWidth = 290;
inline constexpr int kCountdownHeight = 167;

struct CountdownForm {
    QLabel* captions = nullptr;  // 标签1
    QLineEdit* amount = nullptr; // 编辑框1
    QComboBox* unit = nullptr;   // 组合框1
    QLabel* summary = nullptr;   // 标签2
    QPushButton* ok = nullptr;   // 按钮1 "确定"
    QPushButton* cancel = nullptr; // 按钮2 "取消"
};

CountdownForm BuildCountdownForm(QWidget& window);

} // namespace horavox
