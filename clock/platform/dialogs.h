// Modal questions and windows that block their caller until the user answers.
#pragma once

#include <optional>
#include <string>

namespace horavox {

enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
// Closed without a button counts as Cancel (as No for a Yes/No box).
enum class MessageResult { Ok, Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageResult MessageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) = 0;
    // The first-run splash showing `picturePath`; returns when it has closed itself.
    virtual void ShowSplash(const std::string& picturePath) = 0;
    // A one-line text box under `prompt`, holding `initialText`; the text entered, or nothing
    // on Cancel.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& initialText) = 0;
    // The open-file dialog. `filter` pairs descriptions and patterns with "|", patterns joined
    // by ";" (" songs|*.mp3;*.wav|All files|*.*"); empty shows every file. The chosen file's
    // full path, or nothing on Cancel.
    virtual std::optional<std::string> OpenFile(const std::string& filter) = 0;
    // The folder dialog; the chosen folder, or nothing on Cancel.
    virtual std::optional<std::string> ChooseFolder(const std::string& caption) = 0;
};

// Texts written with "\r\n" line breaks, as the program's messages are, shown with "\n".
std::string DisplayText(const std::string& text);

} // namespace horavox
