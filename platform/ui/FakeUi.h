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

    int MessageBox(const MessageBoxRequest& request) override;
    int ExecModal(QDialog& dialog) override;
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override;

    // Every message box asked for so far, matched or not.
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    // The start folders of the browse calls so far.
    const std::vector<AnsiString>& browseStarts() const { return browseStarts_; }
    // Expectations not consumed yet.
    std::size_t pending() const { return expected_.size(); }
    // Throws UnexpectedUiCall when an expectation was not consumed.
    void Verify() const;

private:
    enum class Kind { MessageBox, Modal, Browse };
    struct Expectation {
        Kind kind = Kind::MessageBox;
        std::optional<AnsiString> text;
        std::optional<AnsiString> caption;
        std::optional<unsigned> flags;
        int answer = 0;
        std::function<int(QDialog&)> handler;
        AnsiString folder;
        bool accepted = false;
    };

    Expectation Next(Kind kind, const std::string& call);

    std::deque<Expectation> expected_;
    std::vector<MessageBoxRequest> shown_;
    std::vector<AnsiString> browseStarts_;
};

} // namespace lm::ui
