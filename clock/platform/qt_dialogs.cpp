/*
 * Implements the Dialogs interface with modal Qt dialogs, passing UTF-8 strings in and out through
 * QString::fromStdString and toStdString. Message and prompt text go through DisplayText first, so
 * CR LF pairs show as single line breaks. File filters are rewritten by QtFileFilter into Qt's own
 * syntax. Each dialog blocks until the user closes it, and a cancelled dialog gives an empty
 * optional rather than an empty string.
 */
#include "clock/platform/qt_dialogs.h"

#include "clock/platform/gbk_text.h"
#include "clock/settings/splash_window.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>
#include <vector>

namespace horavox {

// Drops each CR that comes directly before an LF: "a\r\nb" becomes "a\nb", while a lone CR stays
// as it is.
std::string DisplayText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        shown += text[i];
    }
    return shown;
}

MessageResult QtDialogs::MessageBox(const std::string& text, const std::string& caption,
                                    MessageButtons buttons, MessageIcon icon) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(DisplayText(text)));
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    // Keeps the box above other windows while it waits for an answer.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    // Any other result, such as closing the box with Escape or the title bar, counts as Cancel. A
    // Yes/No box has no Cancel, so it gives No.
    default: return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    }
}

// Blocks in the splash window's own exec() until the window closes.
void QtDialogs::ShowSplash(const std::string& picturePath) {
    SplashWindow splash(picturePath);
    splash.exec();
}

std::optional<std::string> QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& initialText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(
        nullptr, QString::fromStdString(title), QString::fromStdString(DisplayText(prompt)),
        QLineEdit::Normal, QString::fromStdString(initialText), &accepted);
    // Cancel gives nothing, but accepting an empty field still gives an empty string.
    if (!accepted) {
        return std::nullopt;
    }
    return text.toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& filter) {
    const QString file = QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                      QString::fromStdString(QtFileFilter(filter)));
    // Qt returns an empty name when the dialog is cancelled.
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file.toStdString();
}

std::optional<std::string> QtDialogs::ChooseFolder(const std::string& caption) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, QString::fromStdString(caption));
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder.toStdString();
}

// Takes the parts in pairs and drops an odd last part. "Sounds |*.wav;*.mp3|All|*.*" becomes
// "Sounds (*.wav *.mp3);;All (*.*)". A description made only of spaces ends up empty: erase(0,
// npos) clears it, and the second erase then starts at 0.
std::string QtFileFilter(const std::string& filter) {
    const std::vector<std::string> parts = GbkSplit(filter, "|");
    std::string converted;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        description.erase(0, description.find_first_not_of(' '));
        description.erase(description.find_last_not_of(' ') + 1);
        std::string patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        converted += (converted.empty() ? "" : ";;") + description + " (" + patterns + ")";
    }
    return converted;
}

} // namespace horavox
