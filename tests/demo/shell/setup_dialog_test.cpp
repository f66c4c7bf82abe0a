/*
 * Drives the setup dialog under Qt's offscreen platform and reaches each control by its numeric
 * object name. The tests check the defaults, the link between the full-screen and centring boxes,
 * and the options reported after OK. They also check that cancelling inside LanternMain ends it
 * with 0 before SDL video starts. Each test gets a fresh fixture and so a fresh dialog. All tests
 * share one QApplication, which is created once per suite.
 */
#include "demo/shell/demo_entry.h"
#include "demo/shell/setup_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lantern {
namespace {

class SetupDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This must run before the QApplication is built so that Qt picks the offscreen platform
        // and needs no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The variables are static because QApplication keeps using argc and argv for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "lantern_shell_tests";
        static char* argv[] = {name, nullptr};
        s_application = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete s_application; }

    // Looks the child up by object name. A miss records a failure but still returns nullptr, so a
    // caller that goes on to use the pointer must assert first, as the resolution check does.
    template <typename T> T* Control(const char* id) {
        T* control = m_dialog.findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    static QApplication* s_application;
    // Google Test builds a new fixture for each test, so every test starts from the dialog's
    // default state.
    SetupDialog m_dialog;
};
QApplication* SetupDialogTest::s_application = nullptr;

TEST_F(SetupDialogTest, ControlsStartAsTheDemoExpects) {
    auto* resolution = Control<QComboBox>("1001");
    ASSERT_NE(resolution, nullptr);
    ASSERT_EQ(resolution->count(), 6);
    const char* rows[] = {"320 * 240", "400 * 300", "512 * 384",
                          "640 * 480", "800 * 600", "1024 * 768"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(resolution->itemText(row).toStdString(), rows[row]);
    }
    // Row 3 is "640 * 480".
    EXPECT_EQ(resolution->currentIndex(), 3);
    EXPECT_TRUE(Control<QCheckBox>("1002")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("1003")->isChecked());
    auto* quality = Control<QComboBox>("1004");
    EXPECT_EQ(quality->count(), 3);
    EXPECT_EQ(quality->currentText().toStdString(), "High");
    // The quality box starts disabled on "High", and untouched it reports index 2 in the OK test.
    EXPECT_FALSE(quality->isEnabled());
}

TEST_F(SetupDialogTest, FullScreenClicksClearAndDisableCentring) {
    auto* fullScreen = Control<QCheckBox>("1002");
    auto* centred = Control<QCheckBox>("1005");
    // Centring starts unchecked and is only enabled while full screen is off. Ticking full screen
    // both unchecks and disables it, and clearing full screen again re-enables it without
    // restoring the tick.
    fullScreen->click(); // cleared: centring becomes available
    EXPECT_TRUE(centred->isEnabled());
    centred->click();
    EXPECT_TRUE(centred->isChecked());
    fullScreen->click(); // ticked again: centring is cleared and disabled
    EXPECT_FALSE(centred->isChecked());
    EXPECT_FALSE(centred->isEnabled());
    fullScreen->click();
    EXPECT_TRUE(centred->isEnabled());
    EXPECT_FALSE(centred->isChecked());
}

TEST_F(SetupDialogTest, OkReportsTheChoices) {
    Control<QComboBox>("1001")->setCurrentIndex(1);
    Control<QCheckBox>("1002")->click();
    Control<QCheckBox>("1003")->click();
    Control<QCheckBox>("1005")->click();
    // exec() runs its own event loop and blocks, so the OK click is queued to run once that loop
    // starts; without it the test would hang.
    QTimer::singleShot(0, [this] {
        m_dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(m_dialog.exec(), QDialog::Accepted);
    const DemoOptions options = m_dialog.Options();
    // Each click toggles a default: full screen and music go from on to off, and centring (enabled
    // once full screen is off) goes from off to on. Row 1 is 400 × 300.
    EXPECT_EQ(options.resolutionIndex, 1);
    EXPECT_EQ(options.Size().width, 400);
    EXPECT_FALSE(options.fullScreen);
    EXPECT_FALSE(options.musicOn);
    EXPECT_TRUE(options.centredOnTop);
    EXPECT_EQ(options.qualityIndex, 2);
}

TEST_F(SetupDialogTest, CancelEndsTheProgramWithZeroAndNoWindow) {
    // The dialog is created inside LanternMain, so it is found as the active modal widget. The
    // ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EmptyTimeline timeline;
    char name[] = "lantern";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(LanternMain(1, argv, timeline), 0);
    // A zero mask means cancelling returned before SDL video was initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

} // namespace
} // namespace lantern
