// The first-run splash: the picture "Lumen Vale.bmp" with its white pixels cut away; it closes
// itself after three seconds.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <string>

namespace horavox {

inline constexpr int kSplashShowMs = 3000;

class SplashWindow final : public QDialog {
    Q_OBJECT
public:
    // A missing or unreadable picture leaves a plain window.
    explicit SplashWindow(const std::string& picturePath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace horavox
