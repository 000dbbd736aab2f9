#include "editor/dialogs/dlgMag.h"

#include "editor/dialogs/dlgEditField.h"
#include "editor/document/LayoutSettings.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const AnsiString kFields = "Nr[DB]\tNamn[DB]\t";

class MagTest : public ::testing::Test {
protected:
    // The settings are shared between tests, so they are reset on both sides. The tracks cover a
    // plain reference, one with a 5 after the brackets, and an empty text.
    void SetUp() override {
        ResetLayoutSettings();
        MagStripe().MagTrack1 = "%B{Nr[DB]}^";
        MagStripe().MagTrack2 = ";{Namn[DB]5}?";
        MagStripe().MagTrack3 = "";
    }
    void TearDown() override { ResetLayoutSettings(); }
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
};

// textCursor() returns a copy, so a new position has no effect until the cursor is set back.
void SetCaret(QTextEdit& edit, int position) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

TEST_F(MagTest, FillShowsTheColouredTracks) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    EXPECT_EQ(dialog.edTr1->toPlainText(), "%B{Nr[DB]}^");
    EXPECT_EQ(dialog.edTr2->toPlainText(), ";{Namn[DB]5}?");
    EXPECT_EQ(dialog.edTr3->toPlainText(), "");
    // The colour is in the layout formats of the text block, not in the text itself, so it has to
    // be read from there.
    const auto formats = dialog.edTr1->document()->begin().layout()->formats();
    ASSERT_EQ(formats.size(), 1);
    // In "%B{Nr[DB]}^" the reference starts after two characters and is 8 long, braces included.
    EXPECT_EQ(formats[0].start, 2);
    EXPECT_EQ(formats[0].length, 8);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0, 0, 255));
    // Every change colours again.
    dialog.edTr3->setPlainText("{x}");
    EXPECT_EQ(dialog.edTr3->document()->begin().layout()->formats().size(), 1);
}

TEST_F(MagTest, OKStoresTheTracksAndCancelKeepsThem) {
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgMag&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Kodning");
        form.edTr3->setPlainText("ny");
        return QDialog::Rejected;
    });
    EXPECT_FALSE(ExecuteMag(kFields));
    EXPECT_EQ(MagStripe().MagTrack3, "");
    fake.ExpectModal([](QDialog& dialog) {
        dynamic_cast<TdlgMag&>(dialog).edTr3->setPlainText(QString::fromUtf8("nå"));
        return QDialog::Accepted;
    });
    EXPECT_TRUE(ExecuteMag(kFields));
    EXPECT_EQ(MagStripe().MagTrack1, "%B{Nr[DB]}^");
    // The setting holds ANSI text, so the expected value is converted too; the bare UTF-8 literal
    // would differ at "å".
    EXPECT_EQ(MagStripe().MagTrack3, Utf8ToAnsi("nå"));
    fake.Verify();
}

TEST_F(MagTest, TracksWithTabsOrLineBreaksAreRefused) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    dialog.edTr2->setPlainText("a\nb");
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    dialog.btOKClick();
    EXPECT_EQ(accepted, 0);
    // The message has to name the track that was refused.
    EXPECT_NE(AnsiToQString(fake.shown().back().text).indexOf(QString::fromUtf8("Spår 2")), -1);
    dialog.edTr2->setPlainText("ab");
    dialog.btOKClick();
    EXPECT_EQ(accepted, 1);
    fake.Verify();
}

TEST_F(MagTest, MenuItemsFollowTheEditOnWhichItOpens) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    SetCaret(*dialog.edTr1, 0);
    // Position 4 is inside "{Namn[DB]5}", while position 0 in the first track is before its
    // reference.
    SetCaret(*dialog.edTr2, 4);
    dialog.edTr1->setFocus();
    // The menu must follow the editor it is given, not the one that was given the focus, or the
    // removal below would act on the first track.
    dialog.pmEditPopup(dialog.edTr2);
    EXPECT_FALSE(dialog.miInsertField->isEnabled());
    EXPECT_TRUE(dialog.miEditField->isEnabled());
    EXPECT_TRUE(dialog.miRemoveField->isEnabled());
    EXPECT_TRUE(dialog.miCopy->isEnabled());
    dialog.miRemoveField->trigger();
    EXPECT_EQ(dialog.edTr2->toPlainText(), ";?");
    EXPECT_EQ(dialog.edTr1->toPlainText(), "%B{Nr[DB]}^");
    dialog.pmEditPopup(dialog.edTr1);
    EXPECT_TRUE(dialog.miInsertField->isEnabled());
    EXPECT_FALSE(dialog.miEditField->isEnabled());
    EXPECT_FALSE(dialog.miRemoveField->isEnabled());
    QStringList captions;
    for (QAction* item : dialog.pmEdit->actions())
        captions << item->text();
    EXPECT_EQ(captions.join("|"),
              QString::fromUtf8("&Ångra|&Klipp ut|K&opiera|K&listra in|&Ta bort|"
                                "&Markera alla||&Infoga datafält...|"
                                "&Ändra datafält...|Ta bort datafält"));
}

TEST_F(MagTest, TheMenusEditCommandsActOnTheTrackItOpenedOn) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    dialog.edTr1->setFocus();
    dialog.pmEditPopup(dialog.edTr2);
    dialog.miSelectAll->trigger();
    EXPECT_EQ(dialog.edTr2->textCursor().selectedText(), ";{Namn[DB]5}?");
    EXPECT_FALSE(dialog.edTr1->textCursor().hasSelection());
    dialog.miDelete->trigger();
    EXPECT_EQ(dialog.edTr2->toPlainText(), "");
    EXPECT_EQ(dialog.edTr1->toPlainText(), "%B{Nr[DB]}^");
    dialog.miUndo->trigger();
    EXPECT_EQ(dialog.edTr2->toPlainText(), ";{Namn[DB]5}?");
}

TEST_F(MagTest, ARightClickOnATrackOpensTheMenuForThatTrack) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    dialog.show();
    for (QTextEdit* track : {dialog.edTr2, dialog.edTr1}) {
        SetCaret(*track, 0);
        // The menu runs its own loop; the first event of that loop picks an item and closes it.
        QTimer::singleShot(0, &dialog, [&dialog] {
            EXPECT_TRUE(dialog.pmEdit->isVisible());
            dialog.miSelectAll->trigger();
            dialog.pmEdit->close();
        });
        emit track->customContextMenuRequested(QPoint(4, 4));
        ASSERT_FALSE(track->toPlainText().isEmpty());
        EXPECT_EQ(track->textCursor().selectedText(), track->toPlainText());
        if (track == dialog.edTr2) {
            EXPECT_FALSE(dialog.edTr1->textCursor().hasSelection());
        }
    }
}

TEST_F(MagTest, DotButtonsEditTheirTrack) {
    TdlgMag dialog;
    dialog.Fill(kFields);
    // An empty track has no reference at the caret, so the button inserts a new one.
    SetCaret(*dialog.edTr3, 0);
    fake.ExpectModal([](QDialog& dialog) {
        auto& form = dynamic_cast<TdlgEditField&>(dialog);
        EXPECT_EQ(form.cbFields->count(), 2);
        form.cbFields->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    dialog.btTr3->click();
    EXPECT_EQ(dialog.edTr3->toPlainText(), "{Namn[DB]}");
    fake.Verify();
}

} // namespace
} // namespace lm::editor
