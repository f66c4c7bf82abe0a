/*
 * Carries out the Shell interface. Files and addresses go to the desktop's handlers through
 * QDesktopServices, programs start as detached processes, and script text is handed to
 * RunPrivateScript.
 */
#include "clock/platform/shell.h"

#include "clock/platform/script_runner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace horavox {

bool DesktopShell::Open(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // A missing path returns false here instead of being passed on to the desktop handler.
    if (!QFileInfo::exists(file)) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool DesktopShell::OpenUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool DesktopShell::Run(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isExecutable()) {
        return false;
    }
    // The program starts in its own folder with no arguments.
    return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
}

bool DesktopShell::RunScript(const std::string& scriptText) {
    return RunPrivateScript(scriptText);
}

} // namespace horavox
