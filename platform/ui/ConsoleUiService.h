#pragma once
// The service for headless tools: message boxes go to stderr as "caption: text" (control
// characters shown as "\xNN") and answer
// with their default button; dialogs are not shown and count as cancelled. Never blocks.
#include "platform/ui/UiService.h"

#include <iosfwd>

namespace lm::ui {

class ConsoleUiService : public UiService {
public:
    ConsoleUiService();
    explicit ConsoleUiService(std::ostream& out); // for tests
    int MessageBox(const MessageBoxRequest& request) override;
    int ExecModal(QDialog& dialog) override;
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override;

private:
    std::ostream* out_;
};

} // namespace lm::ui
