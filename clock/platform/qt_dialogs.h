// Dialogs over Qt's message box and the program's own splash window.
#pragma once

#include "clock/platform/dialogs.h"

#include <string>

namespace horavox {

class QtDialogs final : public Dialogs {
public:
    MessageResult MessageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) override;
    void ShowSplash(const std::string& picturePath) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initialText) override;
    std::optional<std::string> OpenFile(const std::string& filter) override;
    std::optional<std::string> ChooseFolder(const std::string& caption) override;
};

// A "description|patterns|…" filter in Qt's form "description (patterns);;…".
std::string QtFileFilter(const std::string& filter);

} // namespace horavox
