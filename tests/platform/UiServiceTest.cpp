/*
 * Checks the rules for message box flags, the answers of the console service, and how the current
 * ui service is chosen and replaced. The flag cases run through a table, so a new rule is a new
 * row. The console tests write into a string stream and read back what would have been printed.
 * Ui() is state of the whole process: the last two tests install fakes or set LM_UI, and both undo
 * that before they end.
 */
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/QtUiService.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <sstream>

namespace lm::ui {
namespace {

TEST(UiService, ButtonSetsAndDefaultButtons) {
    struct Case {
        unsigned flags;
        std::vector<int> buttons;
        int defaultButton;
    };
    // 0xE names none of the button sets in the other rows and is answered like MB_OK.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES}, // beyond the set: the first
        {MB_RETRYCANCEL | MB_SYSTEMMODAL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}, IDCANCEL},
        {0xE, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxButtons(c.flags), c.buttons) << std::hex << c.flags;
        EXPECT_EQ(MessageBoxDefaultButton(c.flags), c.defaultButton) << std::hex << c.flags;
    }
}

TEST(UiService, ConsolePrintsCaptionAndTextAndAnswersTheDefault) {
    std::ostringstream out;
    ConsoleUiService console(out);
    MessageBoxRequest r;
    r.text = "Fil saknas \xE5";
    r.caption = "Kort";
    r.flags = MB_YESNO | MB_DEFBUTTON2;
    EXPECT_EQ(console.MessageBox(r), IDNO);
    // The single byte E5 of the text comes out as the two bytes C3 A5, because the console writes
    // UTF-8.
    EXPECT_EQ(out.str(), "Kort: Fil saknas \xC3\xA5\n");
    QDialog dialog;
    EXPECT_EQ(console.ExecModal(dialog), QDialog::Rejected);
    bool accepted = true;
    EXPECT_EQ(console.BrowseForFolder("/start/", accepted), "/start/");
    EXPECT_FALSE(accepted);
}

TEST(UiService, ConsoleRunsOnlyWindowsThatCloseThemselves) {
    std::ostringstream out;
    ConsoleUiService console(out);
    QDialog selfClosing;
    selfClosing.setProperty(kSelfClosingProperty, true);
    // A zero timer fires once an event loop runs, so accept() is called inside ExecModal and not
    // before it.
    QTimer::singleShot(0, &selfClosing, [&] { selfClosing.accept(); });
    EXPECT_EQ(console.ExecModal(selfClosing), QDialog::Accepted);
    EXPECT_EQ(out.str(), "");
}

TEST(UiService, ScopedUiInstallsAndRestores) {
    FakeUi outer, inner;
    {
        ScopedUi a(outer);
        EXPECT_EQ(&Ui(), &outer);
        {
            ScopedUi b(inner);
            EXPECT_EQ(&Ui(), &inner);
        }
        EXPECT_EQ(&Ui(), &outer);
    }
    EXPECT_NE(&Ui(), &outer);
    SetUi(&inner);
    EXPECT_EQ(&Ui(), &inner);
    // inner dies with this test, so it must not stay installed for the next one.
    SetUi(nullptr);
    EXPECT_NE(&Ui(), &inner);
}

TEST(UiService, HeadlessOnlyAScriptedProgramGetsQtWindows) {
    // The suite runs on the offscreen platform: no window a person could answer.
    const struct {
        std::optional<std::string> mode;
        bool qt;
    } cases[] = {
        {std::nullopt, false}, {"console", false}, {"qt", false},
        {"script", true},      {"bogus", false},
    };
    for (const auto& c : cases) {
        // nullopt has to unset the variable, because the test program's main gives LM_UI the value
        // console when it is not set yet.
        test::ScopedEnv ui("LM_UI", c.mode);
        const std::string mode = c.mode.value_or("unset");
        EXPECT_EQ(HasInteractiveDisplay(), c.qt) << mode;
        EXPECT_EQ(dynamic_cast<QtUiService*>(&Ui()) != nullptr, c.qt) << mode;
        EXPECT_EQ(dynamic_cast<ConsoleUiService*>(&Ui()) != nullptr, !c.qt) << mode;
    }
}

} // namespace
} // namespace lm::ui
