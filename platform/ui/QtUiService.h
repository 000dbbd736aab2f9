#pragma once
// The interactive service: real Qt message boxes and dialogs.
#include "platform/ui/UiService.h"

namespace lm::ui {

class QtUiService : public UiService {
public:
    int MessageBox(const MessageBoxRequest& request) override;
    int ExecModal(QDialog& dialog) override;
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override;
};

} // namespace lm::ui
