// The main window's menu bar and the tray menu: every item, separator and check mark.
#pragma once

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace horavox {

struct MainMenuForm {
    // The five top-level menus that the compact mode hides.
    std::array<QMenu*, 5> menus{};
    // "操作"
    QAction* announce = nullptr;   // 立即报时
    QAction* hideClock = nullptr;  // 隐藏时钟
    QAction* status = nullptr;     // 状态
    QAction* settings = nullptr;   // 设置
    QAction* exitProgram = nullptr; // 退出程序
    // "基础服务"
    QAction* syncTime = nullptr;  // 网络校时
    QAction* taskList = nullptr;  // 计划任务
    QAction* weather = nullptr;   // 查看天气
    // "快捷关机": 15, 30, 60 and 120 minutes, then 取消
    std::array<QAction*, 4> quickShutdown{};
    QAction* quickShutdownCancel = nullptr;
    // "附件"
    QAction* player = nullptr;             // MP3播放器
    std::array<QAction*, 3> demos{};       // 视频3d1, 视频3d2, 视频3d3
    // "帮助"
    QAction* website = nullptr;      // 我的网站
    QAction* space = nullptr;        // 我的空间
    QAction* moreSoftware = nullptr; // 更多软件
    QAction* feedback = nullptr;     // 反馈
    QAction* versionNotes = nullptr; // 简介
    QAction* about = nullptr;        // 关于
};

inline constexpr std::array<int, 4> kQuickShutdownMinutes = {15, 30, 60, 120};

// Fills the window's menu bar.
MainMenuForm BuildMainMenu(QMainWindow& window);

struct TrayMenuForm {
    QAction* announce = nullptr;      // 报时
    QAction* showHide = nullptr;      // 显示/隐藏
    QAction* doNotDisturb = nullptr;  // 免打扰模式 (checkable)
    QAction* viewTasks = nullptr;     // 查看任务
    QAction* stopAllTasks = nullptr;  // 停止所有任务 (checkable)
    QAction* previous = nullptr;      // 上一曲
    QAction* next = nullptr;          // 下一曲
    QAction* stop = nullptr;          // 停止
    QAction* playPause = nullptr;     // 播放/暂停
    QAction* countdown = nullptr;     // 倒计时关机 (checkable)
    QAction* cancelShutdown = nullptr; // 取消关机
    QAction* settings = nullptr;      // 基础设置
    QAction* refresh = nullptr;       // 刷新
    QAction* exit = nullptr;          // 退出
};

// Fills `menu` (the hidden top-level menu "托盘菜单").
TrayMenuForm BuildTrayMenu(QMenu& menu);

} // namespace horavox
