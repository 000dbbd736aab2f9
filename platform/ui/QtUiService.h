#pragma once
// The interactive service: real Qt message boxes and dialogs.
#include "platform/ui/UiService.h"

namespace lm::ui {

class QtUiService : public UiService {
public:
    ~QtUiService() override;
    int MessageBox(const MessageBoxRequest& request) override;
    int ExecModal(QDialog& dialog) override;
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override;
    unsigned ChooseColor(const ColorRequest& request, bool& accepted) override;
    bool ChooseFont(QWidget* owner, FontChoice& font) override;
    AnsiString ChooseOpenFile(const FileDialogRequest& request, int* filterIndex) override;
    AnsiString ChooseSaveFile(const FileDialogRequest& request, int* filterIndex) override;
    // The system clipboard (QGuiApplication::clipboard()).
    void SetClipboard(std::unique_ptr<QMimeData> data) override;
    const QMimeData* Clipboard() override;
    // Follows QClipboard::dataChanged once a GUI application runs.
    ClipboardWatch WatchClipboard(std::function<void()> listener) override;

private:
    QMetaObject::Connection clipboardChanged_;
};

} // namespace lm::ui
