#pragma once
// A ui service whose first call fails: it throws FailureText, as a handler's helper would
// that cannot do its job. Every later message box is recorded and answered with OK, so the
// report of the event barrier (the failure's own text) can be checked; later dialogs are
// cancelled.
#include "platform/ui/EventBarrier.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace lm::test {

class FailingUi : public ui::UiService {
public:
    explicit FailingUi(std::string failureText = "the helper failed")
        : failureText_(std::move(failureText)) {}

    int MessageBox(const ui::MessageBoxRequest& request) override {
        FailOnce();
        shown_.push_back(request);
        return ui::IDOK;
    }
    int ExecModal(QDialog&) override {
        FailOnce();
        return QDialog::Rejected;
    }
    AnsiString BrowseForFolder(const AnsiString& startFolder, bool& accepted) override {
        FailOnce();
        accepted = false;
        return startFolder;
    }
    unsigned ChooseColor(const ui::ColorRequest& request, bool& accepted) override {
        FailOnce();
        accepted = false;
        return request.initial;
    }
    AnsiString ChooseOpenFile(const ui::FileDialogRequest&, int*) override {
        FailOnce();
        return {};
    }

    const std::string& failureText() const { return failureText_; }
    bool failed() const { return failed_; }
    // The message boxes shown after the failure.
    const std::vector<ui::MessageBoxRequest>& shown() const { return shown_; }

private:
    void FailOnce() {
        if (failed_)
            return;
        failed_ = true;
        throw std::runtime_error(failureText_);
    }

    std::string failureText_;
    bool failed_ = false;
    std::vector<ui::MessageBoxRequest> shown_;
};

// The service failed once, the event barrier showed that failure's text with the error icon,
// and Window is still open.
inline void ExpectReportedAndAlive(const FailingUi& failing, const QWidget& window) {
    ASSERT_TRUE(failing.failed());
    ASSERT_EQ(failing.shown().size(), 1u);
    EXPECT_EQ(failing.shown()[0].text, failing.failureText());
    EXPECT_NE(failing.shown()[0].flags & ui::MB_ICONERROR, 0u);
    EXPECT_EQ(ui::TakeEscapedExceptions(), std::vector<AnsiString>{failing.failureText()});
    EXPECT_TRUE(window.isVisible());
}

} // namespace lm::test
