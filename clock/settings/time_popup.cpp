/*
 * Shows the current time in a frameless tool window that slides down from above the top-left
 * corner one pixel every 10 ms, waits three seconds, then slides back up and closes. A single
 * timer drives both phases: StepIn rewires it to StepOut once the window is fully in view. The
 * never-show button turns the notice off in state and settings and hides the window early.
 */
#include "clock/settings/time_popup.h"

#include "clock/core/time_texts.h"
#include "clock/settings/config_keys.h"

#include <QPushButton>
#include <QLabel>

namespace horavox {

namespace {
constexpr int kSlideStepMs = 10;
constexpr int kStayMs = 3000;
} // namespace

TimePopup::TimePopup(ClockContext context)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_context(context), m_form(BuildTimePopupForm(*this)) {
    setObjectName("timePopup");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_form.heading->setText(QString::fromUtf8("现在时间为："));
    m_form.time->setText(QString::fromStdString(TimeText(m_context.platform.clock.Now())));
    connect(m_form.never, &QPushButton::clicked, this, &TimePopup::NeverShowAgain);
    // Starts fully above the top edge. For example, a 60-pixel-tall popup starts at y = -60 and
    // takes 60 steps (about 600 ms) to arrive.
    move(0, -height());
    show();
    m_slide.setInterval(kSlideStepMs);
    connect(&m_slide, &QTimer::timeout, this, &TimePopup::StepIn);
    m_slide.start();
}

void TimePopup::StepIn() {
    move(x(), y() + 1);
    if (y() < 0) {
        return;
    }
    m_slide.stop();
    disconnect(&m_slide, &QTimer::timeout, this, &TimePopup::StepIn);
    connect(&m_slide, &QTimer::timeout, this, &TimePopup::StepOut);
    QTimer::singleShot(kStayMs, this, [this] { m_slide.start(); });
}

void TimePopup::StepOut() {
    move(x(), y() - 1);
    if (y() <= -height()) {
        m_slide.stop();
        close();
    }
}

void TimePopup::NeverShowAgain() {
    m_context.state.PopupNoticeOn = false;
    m_context.config.Write(keys::kClock, keys::kPopupNotice, kOff);
    m_context.platform.tray.ShowBalloon(
        "以后将不再显示，可以通过主窗口中的【操作->设置】菜单设置重新显示");
    // Hidden at once; the slide still runs to its end and closes the window.
    hide();
}

} // namespace horavox
