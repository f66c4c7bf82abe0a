// Dialogs over Qt's message box and the program's own splash window.
#pragma once

#include "clock/platform/dialogs.h"

namespace horavox {

class QtDialogs final : public Dialogs {
public:
    MessageResult MessageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) override;
    void ShowSplash(const std::string& picturePath) override;
};

} // namespace horavox
