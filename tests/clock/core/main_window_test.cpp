/*
 * Drives a ClockApp built on a FakePlatform through its main window, menus, tray and hot keys, and
 * checks window geometry, stored settings and the notices the fakes record. Each test gets a fresh
 * temporary folder whose sys.ini is shared by the app and by the fixture's own Config, so a test
 * can seed a setting before acting or read back what the app stored. SetUp must run
 * OnMainWindowCreated before anything else and then drop the balloons start-up produced, so counts
 * start at zero. TearDown closes every visible top-level window except the main window so dialogs
 * do not leak into the next test.
 */
#include "clock/core/clock_app.h"
#include "clock/core/countdown_window.h"
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/config_keys.h"
#include "clock/settings/hide_confirm_window.h"
#include "tests/clock/temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace horavox {
namespace {

// Returns the first visible top-level widget of the requested type, or null. Hidden widgets are
// skipped, so a dialog that was closed but still exists is not returned.
template <typename Window> Window* FindTopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Closes every visible top-level window except the main window, so the next lookup or test starts
// with only the main window on screen.
void CloseTopLevels() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<MainWindow*>(widget)) {
            widget->close();
        }
    }
    // Processes deleteLater requests posted while closing right away; otherwise those objects
    // would linger until some later event processing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture members are built in declaration order. The folder must exist before the Config and the
// ClockApp that both point into it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Start-up can report failure, for example when it quits, and every test here needs a
        // running main window, so the test stops at once in that case.
        ASSERT_TRUE(m_app.OnMainWindowCreated());
        // Start-up shows its own balloons, such as the table-failure notice, so they are dropped
        // and each test counts from zero.
        m_fakes.tray.balloons.clear();
    }
    void TearDown() override { CloseTopLevels(); }

    MainWindow& Window() { return m_app.Window(); }
    std::string Mode() { return m_config.Read(keys::kClock, keys::kDisplayMode, "<none>"); }

    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    ClockApp m_app{m_fakes.View(), {m_folder.Path(), "horavox"}};
};

// Mode 0 is the compact 235x66 frameless face with no menu bar. Mode 1 is 273x167 with a frame and
// a menu bar, and the face is moved to (11,7). Each toggle writes the new mode ("1", then "0") to
// the settings.
TEST_F(MainWindowTest, DoubleClickingTheFaceAlternatesTheModes) {
    ASSERT_EQ(Window().size(), QSize(235, 66));
    m_app.ToggleDisplayMode();
    EXPECT_EQ(Mode(), "1");
    EXPECT_EQ(Window().size(), QSize(273, 167));
    EXPECT_EQ(Window().Form().face->pos(), QPoint(11, 7));
    EXPECT_TRUE(Window().menuBar()->isVisible());
    EXPECT_FALSE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(Window().isVisible());

    m_app.ToggleDisplayMode();
    EXPECT_EQ(Mode(), "0");
    EXPECT_EQ(Window().size(), QSize(235, 66));
    EXPECT_EQ(Window().Form().face->pos(), QPoint(0, 0));
    EXPECT_FALSE(Window().menuBar()->isVisible());
    EXPECT_TRUE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(MainWindowTest, TopWithinSixPixelsSnapsToTheEdge) {
    // Pairs are (top before the move, top after OnMainWindowMoved). Tops from 1 to 6 snap to 0, 7
    // stays, and negative tops such as -3 are left alone, so snapping only pulls the window up
    // toward the edge.
    for (const auto& [top, expected] : {std::pair{4, 0}, {1, 0}, {6, 0}, {7, 7}, {0, 0}, {-3, -3}}) {
        Window().move(100, top);
        m_app.OnMainWindowMoved();
        EXPECT_EQ(Window().pos(), QPoint(100, expected)) << top;
    }
}

// ToggleMainWindow, the same path as Alt+D, hides and shows silently. The hide button hides the
// window and shows exactly one reminder balloon about F9 and Alt+D.
TEST_F(MainWindowTest, HideButtonWarnsButAltDDoesNot) {
    m_app.ToggleMainWindow();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(m_fakes.tray.balloons.empty());
    m_app.ToggleMainWindow();
    EXPECT_TRUE(Window().isVisible());

    // SetUp cleared the start-up balloons, so the reminder is the only text expected.
    Window().Form().hide->click();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(m_fakes.tray.Texts(),
              std::vector<std::string>{"F9键报时，ALT键+D键 显示/隐藏  主窗口"});
}

// With the do-not-ask setting false ("假"), HideMainWindow opens a confirmation window instead of
// hiding, and cancel keeps the main window shown.
TEST_F(MainWindowTest, HideConfirmationWhenAskedFor) {
    m_config.Write(keys::kClock, keys::kHideWithoutAsking, "假");
    m_app.HideMainWindow();
    EXPECT_TRUE(Window().isVisible());
    auto* confirm = FindTopLevel<HideConfirmWindow>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->windowTitle().toStdString(), "——隐藏确认！");
    confirm->Form().cancel->click();
    EXPECT_TRUE(Window().isVisible());

    // Unchecked "确定" hides, and the next hide asks again.
    m_app.HideMainWindow();
    FindTopLevel<HideConfirmWindow>()->Form().ok->click();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(m_config.Read(keys::kClock, keys::kHideWithoutAsking), "假");

    // The previous OK hid the window, so it is shown again by hand to give the third
    // HideMainWindow something to hide.
    Window().show();
    m_app.HideMainWindow();
    confirm = FindTopLevel<HideConfirmWindow>();
    ASSERT_NE(confirm, nullptr);
    // Ticking the do-not-ask box shows its reminder balloon at once, before OK is pressed. OK then
    // stores "真" so later hides skip the question.
    confirm->Form().dontAsk->click();
    EXPECT_EQ(m_fakes.tray.Texts().back(), "记住ALT+D键哦！");
    confirm->Form().ok->click();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(m_config.Read(keys::kClock, keys::kHideWithoutAsking), "真");
}

// The app registers exactly five hot keys in a fixed order. Index 0 is Ctrl+Z, 3 is F9 with no
// modifier and 4 is Alt+D. Indices 1 and 2 are not checked here.
TEST_F(MainWindowTest, HotKeysAreRegisteredAndDispatched) {
    const auto& registrations = m_fakes.hotKeys.registrations;
    ASSERT_EQ(registrations.size(), 5u);
    EXPECT_EQ(registrations[0].keySymbol, kKeyZ);
    EXPECT_EQ(registrations[0].modifiers, kModControl);
    EXPECT_EQ(registrations[3].keySymbol, kKeyF9);
    EXPECT_EQ(registrations[3].modifiers, 0);
    EXPECT_EQ(registrations[4].keySymbol, kKeyD);
    EXPECT_EQ(registrations[4].modifiers, kModAlt);

    // Registration returns identifiers that the app keeps in State().hotKeys; Press feeds one back
    // as if the platform had reported it.
    m_fakes.hotKeys.Press(m_app.State().hotKeys.altD);
    EXPECT_FALSE(Window().isVisible());
    m_fakes.hotKeys.Press(m_app.State().hotKeys.altD);
    EXPECT_TRUE(Window().isVisible());

    // At 9:01, F9 announces the time as a balloon reading "    09:01", with four leading spaces
    // and a zero-padded hour.
    m_fakes.clock.SetTime(9, 1, 0);
    m_fakes.hotKeys.Press(m_app.State().hotKeys.f9);
    EXPECT_EQ(m_fakes.tray.Texts(), std::vector<std::string>{"    09:01"});

    // Without a player, Ctrl+Up and Ctrl+Down do nothing; an unknown identifier neither.
    m_fakes.hotKeys.Press(m_app.State().hotKeys.ctrlUp);
    m_fakes.hotKeys.Press(m_app.State().hotKeys.ctrlDown);
    // The identifier 99 matches none of the registrations, so it must be ignored.
    m_fakes.hotKeys.Press(99);
    EXPECT_EQ(m_fakes.tray.balloons.size(), 1u);
    EXPECT_TRUE(Window().isVisible());
}

// When the platform refuses the D key, the app stores 0 as the Alt+D identifier. OnHotKey(0) must
// then neither toggle the window nor announce. The app is built outside the fixture because the
// fake must be set up before construction.
TEST(HotKeyFailureTest, AKeyHeldElsewhereGetsZeroAndDoesNothing) {
    TempFolder folder;
    FakePlatform fakes;
    fakes.hotKeys.heldElsewhere = {kKeyD};
    ClockApp app(fakes.View(), {folder.Path(), "horavox"});
    ASSERT_TRUE(app.OnMainWindowCreated());
    EXPECT_EQ(app.State().hotKeys.altD, 0);
    EXPECT_NE(app.State().hotKeys.f9, 0);
    const size_t balloons = fakes.tray.balloons.size();
    app.OnHotKey(0);
    EXPECT_TRUE(app.Window().isVisible());
    EXPECT_EQ(fakes.tray.balloons.size(), balloons);
    // No fixture TearDown runs for a plain TEST, so leftover windows are closed here by hand.
    CloseTopLevels();
}

// With no tray and no Alt+D, a hidden window could not be brought back. The hide button therefore
// minimises the window, which stays visible.
TEST(UnreachableWindowTest, WithoutTrayAndAltDHidingMinimises) {
    TempFolder folder;
    FakePlatform fakes;
    fakes.tray.available = false;
    fakes.hotKeys.heldElsewhere = {kKeyD};
    ClockApp app(fakes.View(), {folder.Path(), "horavox"});
    ASSERT_TRUE(app.OnMainWindowCreated());
    app.Window().Form().hide->click();
    EXPECT_TRUE(app.Window().isMinimized());
    EXPECT_TRUE(app.Window().isVisible());
    CloseTopLevels();
}

// At 8:05 an announcement by default is a balloon with a title and the padded time.
TEST_F(MainWindowTest, AnnouncementNoticeIsBalloonOrPopUp) {
    m_fakes.clock.SetTime(8, 5, 0);
    m_app.AnnounceTime();
    ASSERT_EQ(m_fakes.tray.balloons.size(), 1u);
    EXPECT_EQ(m_fakes.tray.balloons[0].title, "现在时间是：");
    EXPECT_EQ(m_fakes.tray.balloons[0].text, "    08:05");
    // The start-up announcement and this one, each on its own thread.
    EXPECT_EQ(m_fakes.workers.started, 2);

    CloseTopLevels();
    // With PopupNoticeOn set, the announcement adds no balloon and shows a top-level widget named
    // "timePopup" instead. That widget holds the bare time in 标签1 and a caption in 标签2.
    m_app.State().PopupNoticeOn = true;
    m_app.AnnounceTime();
    EXPECT_EQ(m_fakes.tray.balloons.size(), 1u);
    QWidget* popup = nullptr;
    // If several visible widgets share the name, the last one found wins.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "timePopup" && widget->isVisible()) {
            popup = widget;
        }
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QLabel*>("标签1")->text().toStdString(), "08:05");
    EXPECT_EQ(popup->findChild<QLabel*>("标签2")->text().toStdString(), "现在时间为：");
}

// Flattens the menu bar into "caption:" for each top menu, followed by its items, with separators
// written as "-". One vector comparison then checks both the order and the grouping.
TEST_F(MainWindowTest, MenusHoldEveryItemInOrder) {
    std::vector<std::string> captions;
    for (QAction* top : Window().menuBar()->actions()) {
        captions.push_back(top->text().toStdString() + ":");
        for (QAction* item : top->menu()->actions()) {
            captions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "操作:", "立即报时", "隐藏时钟", "状态", "设置", "-", "退出程序",
                            "基础服务:", "网络校时", "计划任务", "查看天气",
                            "快捷关机:", "15分钟后", "30分钟后", "1小时", "2小时", "-", "取消",
                            "附件:", "MP3播放器", "-", "视频3d1", "视频3d2", "视频3d3",
                            "帮助:", "我的网站", "我的空间", "更多软件", "-", "反馈", "简介", "关于"}));
    // The tray menu is the one the app handed to the fake tray, so it must exist after start-up.
    ASSERT_NE(m_fakes.tray.menu, nullptr);
    std::vector<std::string> trayCaptions;
    for (QAction* item : m_fakes.tray.menu->actions()) {
        trayCaptions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    }
    EXPECT_EQ(trayCaptions, (std::vector<std::string>{
                                "报时", "-", "显示/隐藏", "免打扰模式", "-", "查看任务",
                                "停止所有任务", "-", "上一曲", "下一曲", "停止", "播放/暂停", "-",
                                "倒计时关机", "取消关机", "-", "基础设置", "-", "刷新", "退出"}));
}

// quickShutdown[2] is the one-hour item: 60 minutes gives 3600 seconds. The items act as an
// exclusive group: triggering [0] unchecks [2], and cancel unchecks every item and zeroes the
// countdown.
TEST_F(MainWindowTest, QuickShutdownItemsCarryTheirCheckMarks) {
    const MainMenuForm& menu = m_app.Menu();
    menu.quickShutdown[2]->trigger();
    EXPECT_EQ(m_app.State().ShutdownCountdown, 3600);
    EXPECT_TRUE(menu.quickShutdown[2]->isChecked());
    menu.quickShutdown[0]->trigger();
    EXPECT_TRUE(menu.quickShutdown[0]->isChecked());
    EXPECT_FALSE(menu.quickShutdown[2]->isChecked());
    menu.quickShutdownCancel->trigger();
    for (QAction* item : menu.quickShutdown) {
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_EQ(m_app.State().ShutdownCountdown, 0);
}

// The countdown window opens with a 1-hour summary after the 15-minute quick item is chosen.
// Switching the unit converts the amount: 1 hour becomes 60 minutes. Pressing OK with 2 hours
// starts a 7200-second countdown and closes the window.
TEST_F(MainWindowTest, CountdownWindowFollowsTheUnitAndStarts) {
    m_app.Menu().quickShutdown[0]->trigger();
    m_app.TrayMenu().countdown->trigger();
    auto* window = FindTopLevel<CountdownWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(290, 167));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    const CountdownForm& form = window->Form();
    EXPECT_EQ(form.summary->text().toStdString(), "系统在1小时后关闭");
    // Merely opening the window does not check the tray's countdown item; only OK does.
    EXPECT_FALSE(m_app.TrayMenu().countdown->isChecked());

    form.unit->setCurrentText("分钟");
    EXPECT_EQ(form.amount->text().toStdString(), "60");
    EXPECT_EQ(form.summary->text().toStdString(), "系统在60分钟后关闭");
    form.unit->setCurrentText("小时");
    form.amount->setText("2");
    EXPECT_EQ(form.summary->text().toStdString(), "系统在2小时后关闭");
    // OK leaves the earlier quick-shutdown check mark in place, because the two are tracked
    // separately.
    form.ok->click();
    EXPECT_EQ(m_app.State().ShutdownCountdown, 7200);
    EXPECT_TRUE(m_app.TrayMenu().countdown->isChecked());
    EXPECT_TRUE(m_app.Menu().quickShutdown[0]->isChecked());
    EXPECT_EQ(FindTopLevel<CountdownWindow>(), nullptr);

    // Cancelling from the tray unchecks the countdown item and zeroes the remaining seconds.
    m_app.TrayMenu().cancelShutdown->trigger();
    EXPECT_FALSE(m_app.TrayMenu().countdown->isChecked());
    EXPECT_EQ(m_app.State().ShutdownCountdown, 0);
}

TEST_F(MainWindowTest, TrayItemsWithoutPlayerAndTheTaskSwitch) {
    // A checked stop-all-tasks item means tasks are stopped. Triggering it unchecks the item,
    // enables tasks, writes "真" to the settings and confirms with a balloon. Triggering it again
    // restores the stopped state.
    EXPECT_TRUE(m_app.TrayMenu().stopAllTasks->isChecked());
    m_app.TrayMenu().stopAllTasks->trigger();
    EXPECT_FALSE(m_app.TrayMenu().stopAllTasks->isChecked());
    EXPECT_TRUE(m_app.State().tasksEnabled);
    EXPECT_EQ(m_config.Read(keys::kTasks, keys::kTasksOn), "真");
    EXPECT_EQ(m_fakes.tray.Texts().back(), "任务启用！");
    m_app.TrayMenu().stopAllTasks->trigger();
    EXPECT_TRUE(m_app.TrayMenu().stopAllTasks->isChecked());
    EXPECT_EQ(m_fakes.tray.Texts().back(), "已经停止了所有的任务。");

    m_app.TrayMenu().doNotDisturb->trigger();
    EXPECT_TRUE(m_app.TrayMenu().doNotDisturb->isChecked());
    m_app.TrayMenu().refresh->trigger();
    EXPECT_EQ(m_fakes.tray.Texts().back(), "刷新完毕！");
    // With no player loaded, the player items do nothing, and PlayerLoaded stays false.
    m_app.TrayMenu().previous->trigger();
    m_app.TrayMenu().stop->trigger();
    EXPECT_FALSE(m_app.State().PlayerLoaded);
}

// Demo items run their executables from the program folder, which here is the temporary folder:
// demos[0] runs 3d1 and demos[2] runs 3d3.
TEST_F(MainWindowTest, DemosStartFromTheProgramFolder) {
    m_app.Menu().demos[0]->trigger();
    m_app.Menu().demos[2]->trigger();
    EXPECT_EQ(m_fakes.shell.runs,
              (std::vector<std::string>{m_folder.Path() + "/3d1", m_folder.Path() + "/3d3"}));
}

TEST_F(MainWindowTest, HideClockAsksFirst) {
    // The fake dialog answers in order. The first answer, No, keeps the window; the second, Yes,
    // lets the hide go ahead.
    m_fakes.dialogs.answers = {MessageResult::No, MessageResult::Yes};
    m_app.Menu().hideClock->trigger();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(m_fakes.dialogs.boxes.back().caption, "隐藏时钟！");
    EXPECT_EQ(m_fakes.dialogs.boxes.back().text, "是否继续？");
    m_app.Menu().hideClock->trigger();
    EXPECT_FALSE(Window().isVisible());
}

// A tray double-click shows a hidden window. A second double-click on a visible window leaves it
// shown rather than toggling it.
TEST_F(MainWindowTest, TrayDoubleClickShowsAHiddenWindow) {
    Window().hide();
    m_fakes.tray.doubleClick();
    EXPECT_TRUE(Window().isVisible());
    m_fakes.tray.doubleClick();
    EXPECT_TRUE(Window().isVisible());
}

} // namespace
} // namespace horavox
