#pragma once
// A strict scripted UiService for tests: every call must match the next expectation, in order;
// anything else throws UnexpectedUiCall.
#include "platform/ui/UiService.h"

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lm::ui {

class UnexpectedUiCall : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class FakeUi : public UiService {
public:
    // A message box; each given part must equal the request's (nullopt matches anything).
    FakeUi& ExpectMessageBox(std::optional<AnsiString> text, std::optional<AnsiString> caption,
                             std::optional<unsigned> flags, int answer);
    // A modal dialog; the handler fills or acts on it and returns the dialog's result.
    FakeUi& ExpectModal(std::function<int(QDialog&)> handler);
    // A folder browser answering with a folder, or cancelled.
    FakeUi& ExpectBrowse(AnsiString answer, bool accepted);
    // A colour dialog answering with a colour, or cancelled.
    FakeUi& ExpectColor(unsigned answer, bool accepted);
    // A font dialog; the handler may change the font and returns whether it was accepted.
    FakeUi& ExpectFont(std::function<bool(FontChoice&)> handler);
    // An open or save dialog answering with a path (empty: cancelled) and the filter chosen;
    // the requests are kept in fileRequests().
    FakeUi& ExpectOpenFile(AnsiString answer, int filterIndex = 1);
    FakeUi& ExpectSaveFile(AnsiString answer, int filterIndex = 1);

    int MessageBox(const MessageBoxRequest& request) override;
    int ExecModal(QDialog& dialog) override;
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override;
    unsigned ChooseColor(const ColorRequest& request, bool& accepted) override;
    bool ChooseFont(QWidget* owner, FontChoice& font) override;
    AnsiString ChooseOpenFile(const FileDialogRequest& request, int* filterIndex) override;
    AnsiString ChooseSaveFile(const FileDialogRequest& request, int* filterIndex) override;

    // The requests of the colour dialogs so far.
    const std::vector<ColorRequest>& colorRequests() const { return colorRequests_; }
    // The requests of the file dialogs so far.
    const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }

    // Every message box asked for so far, matched or not.
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    // The start folders of the browse calls so far.
    const std::vector<AnsiString>& browseStarts() const { return browseStarts_; }
    // Expectations not consumed yet.
    std::size_t pending() const { return expected_.size(); }
    // Throws UnexpectedUiCall when an expectation was not consumed.
    void Verify() const;

private:
    enum class Kind { MessageBox, Modal, Browse, Color, Font, OpenFile, SaveFile };
    struct Expectation {
        Kind kind = Kind::MessageBox;
        std::optional<AnsiString> text;
        std::optional<AnsiString> caption;
        std::optional<unsigned> flags;
        int answer = 0;
        std::function<int(QDialog&)> handler;
        AnsiString folder;
        bool accepted = false;
        unsigned color = 0;
        int filterIndex = 1;
        std::function<bool(FontChoice&)> fontHandler;
    };

    Expectation Next(Kind kind, const std::string& call);

    std::deque<Expectation> expected_;
    std::vector<MessageBoxRequest> shown_;
    std::vector<AnsiString> browseStarts_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<ColorRequest> colorRequests_;
};

} // namespace lm::ui
