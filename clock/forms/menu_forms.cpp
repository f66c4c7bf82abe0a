/*
 * Builds the main window's menu bar and the tray menu, giving each item its caption as its object
 * name. The actions are returned in form structs so other code can connect them. Only the
 * quick-shutdown, do-not-disturb, stop-all-tasks and countdown items are checkable. Separators
 * only group items and have no entries in the forms.
 */
#include "clock/forms/menu_forms.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace horavox {

namespace {

QAction* AddItem(QMenu* menu, const char* caption, bool checkable = false) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    // Because the object name equals the caption, an item can be looked up by its visible text.
    action->setObjectName(QString::fromUtf8(caption));
    action->setCheckable(checkable);
    return action;
}

QMenu* AddMenu(QMainWindow& window, const char* caption) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromUtf8(caption));
    return menu;
}

} // namespace

MainMenuForm BuildMainMenu(QMainWindow& window) {
    MainMenuForm form;
    QMenu* operations = AddMenu(window, "操作");
    form.announce = AddItem(operations, "立即报时");
    form.hideClock = AddItem(operations, "隐藏时钟");
    form.status = AddItem(operations, "状态");
    form.settings = AddItem(operations, "设置");
    operations->addSeparator();
    form.exitProgram = AddItem(operations, "退出程序");

    QMenu* services = AddMenu(window, "基础服务");
    form.syncTime = AddItem(services, "网络校时");
    form.taskList = AddItem(services, "计划任务");
    form.weather = AddItem(services, "查看天气");

    QMenu* shutdown = AddMenu(window, "快捷关机");
    // The four items are in minute order 15, 30, 60, 120, though the last two captions are written
    // in hours.
    form.quickShutdown = {AddItem(shutdown, "15分钟后", true), AddItem(shutdown, "30分钟后", true),
                          AddItem(shutdown, "1小时", true), AddItem(shutdown, "2小时", true)};
    shutdown->addSeparator();
    form.quickShutdownCancel = AddItem(shutdown, "取消");

    QMenu* attachments = AddMenu(window, "附件");
    form.player = AddItem(attachments, "MP3播放器");
    attachments->addSeparator();
    form.demos = {AddItem(attachments, "视频3d1"), AddItem(attachments, "视频3d2"),
                  AddItem(attachments, "视频3d3")};

    QMenu* help = AddMenu(window, "帮助");
    form.website = AddItem(help, "我的网站");
    form.space = AddItem(help, "我的空间");
    form.moreSoftware = AddItem(help, "更多软件");
    help->addSeparator();
    form.feedback = AddItem(help, "反馈");
    form.versionNotes = AddItem(help, "简介");
    form.about = AddItem(help, "关于");

    // This list is not in menu-bar order: 帮助 comes before 附件 here, although 附件 is added first.
    form.menus = {operations, services, shutdown, help, attachments};
    return form;
}

// Fills the menu passed in rather than creating one, so the caller keeps ownership of it.
TrayMenuForm BuildTrayMenu(QMenu& menu) {
    TrayMenuForm form;
    menu.setObjectName(QString::fromUtf8("托盘菜单"));
    form.announce = AddItem(&menu, "报时");
    menu.addSeparator();
    form.showHide = AddItem(&menu, "显示/隐藏");
    form.doNotDisturb = AddItem(&menu, "免打扰模式", true);
    menu.addSeparator();
    form.viewTasks = AddItem(&menu, "查看任务");
    // Checkable so that it can show the stopped state that ProgramState keeps in
    // tasksStoppedChecked.
    form.stopAllTasks = AddItem(&menu, "停止所有任务", true);
    menu.addSeparator();
    form.previous = AddItem(&menu, "上一曲");
    form.next = AddItem(&menu, "下一曲");
    form.stop = AddItem(&menu, "停止");
    form.playPause = AddItem(&menu, "播放/暂停");
    menu.addSeparator();
    form.countdown = AddItem(&menu, "倒计时关机", true);
    form.cancelShutdown = AddItem(&menu, "取消关机");
    menu.addSeparator();
    form.settings = AddItem(&menu, "基础设置");
    menu.addSeparator();
    form.refresh = AddItem(&menu, "刷新");
    form.exit = AddItem(&menu, "退出");
    return form;
}

} // namespace horavox
