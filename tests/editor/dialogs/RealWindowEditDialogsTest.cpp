// The data-field dialog and the text editor on a real display (run by ctest under xvfb-run
// with LM_REAL_WINDOW=1; skipped elsewhere): every control laid out inside the form at no less
// than the size its text needs, the Swedish captions, and the references drawn blue. The
// grabbed pictures are written to $LM_GRAB_DIR when it is set.
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/dialogs/dlgMag.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "engine/common/DispStatus.h"
#include "engine/common/ProgressWindow.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "tests/support/RealWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lm::editor {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// A null picture is reported without ending the test. The caller goes on with an image of width
// and height 0, so its own size checks fail as well.
QImage ShowAndGrab(QDialog& dialog, const char* name) {
    const QImage image = test::ShowAndGrab(dialog, QString::fromUtf8(name));
    EXPECT_FALSE(image.isNull()) << name << " was not shown";
    return image;
}

// The control's rectangle in the form's coordinates. mapTo() needs the form to be an ancestor of
// the control; the control's own pos() would count from its direct parent, such as a group box.
// The result also serves as an area of the grabbed picture, which fits while one widget unit is
// one pixel.
QRect AreaIn(const QWidget& form, const QWidget& control) {
    return QRect(control.mapTo(&form, QPoint(0, 0)), control.size());
}

// Every visible label, button and combo lies inside the form and has the room its text needs.
void ExpectNothingCutOff(const QDialog& form) {
    const QRect inside = form.rect();
    // The search is recursive, so controls inside group boxes are checked too. isVisibleTo()
    // leaves out those that are hidden on purpose and so may have no proper place in the layout.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&form))
            continue;
        const bool texted = qobject_cast<QLabel*>(control) ||
                            qobject_cast<QAbstractButton*>(control) ||
                            qobject_cast<QComboBox*>(control);
        if (!texted)
            continue;
        const QString name = control->objectName();
        EXPECT_TRUE(inside.contains(AreaIn(form, *control)))
            << name.toStdString() << " lies outside the form";
        // Labels and buttons need the larger of their two hints in each direction: with a minimum
        // hint of 60 x 16 and a size hint of 80 x 16 they need 80 x 16. For a combo the minimum is
        // compared with itself, so its wider size hint is not demanded.
        const QSize needed = control->minimumSizeHint().expandedTo(
            qobject_cast<QComboBox*>(control) ? control->minimumSizeHint() : control->sizeHint());
        EXPECT_GE(control->width(), needed.width()) << name.toStdString() << " is cut off";
        EXPECT_GE(control->height(), needed.height()) << name.toStdString() << " is cut off";
    }
}

// Counts the pixels of the area that match. The loops are clamped to the picture, so an area
// reaching outside it is no error and a null image gives 0. QRect's bottom() and right() are the
// last row and column inside (top 10, height 20 gives 29), hence the inclusive ends.
int CountPixels(const QImage& image, const QRect& area, bool (*match)(QColor)) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

// Pure blue (0, 0, 255) matches, while the soft edge of a blue letter on white, say (128, 128,
// 255), does not. The counts therefore come from the solid parts of the strokes.
bool IsBlue(QColor c) {
    return c.blue() > 180 && c.red() < 90 && c.green() < 90;
}

// Lightness is the mean of the largest and smallest colour part, so pure blue lies near 127 and is
// not dark. Text drawn in that blue does not add to a dark count.
bool IsDark(QColor c) {
    return c.lightness() < 100;
}

TEST(RealWindow, DataFieldDialogIsLaidOutWithSwedishCaptions) {
    // GTEST_SKIP() returns from the test, so this check stands before the first widget is made.
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TdlgEditField d;
    d.Fill(Utf8ToAnsi("Ändra datafält"), "Namn[DB]", "3,5", "Nr[DB]\tNamn[DB]\tDatum[DB]\t");
    const QImage image = ShowAndGrab(d, "data-field.png");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ändra datafält"));
    // Only lower limits: the fonts of the display may make the form larger than this, but not
    // smaller.
    EXPECT_GE(image.width(), 227);
    EXPECT_GE(image.height(), 292);
    const std::pair<const char*, const char*> captions[] = {
        {"laDatafield", "Datafält"},
        {"laDirection", "Börja från"},
        {"laStartPosition", "Startposition"},
        {"laNumberOfFigures", "Antal tecken"},
    };
    for (const auto& [name, caption] : captions) {
        auto* label = d.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
        // text() would be right even for a caption that is covered or not painted, so the picture
        // has to show dark pixels in the label's place as well.
        EXPECT_GT(CountPixels(image, AreaIn(d, *label), IsDark), 20) << name;
    }
    EXPECT_EQ(d.gbFormat->title(), "Formatering");
    EXPECT_EQ(d.btCancel->text(), "Avbryt");
    EXPECT_EQ(d.cbDirection->itemText(1), "Slutet");
    ExpectNothingCutOff(d);
    d.reject();
}

TEST(RealWindow, TextEditorIsLaidOutAndColoursReferences) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TjuRotateLabel label;
    // One label serves both dialogs of this test. Here it wraps and its caption has two lines,
    // each with a reference in braces; further down the wrapping is turned off for the one-line
    // form.
    label.SetWordWrap(true);
    label.SetLayout(tlCenter);
    label.SetCaption("Hej {Namn[DB]}\r\nNr {Nr[DB]5}");
    {
        // The block destroys the first dialog before the label is changed and the second dialog is
        // filled from it.
        TdlgEditText d;
        d.FillObject(label, "typ101\tafs0\t", "Nr[DB]\tNamn[DB]\t", false);
        const QImage image = ShowAndGrab(d, "text-editor-multi.png");
        EXPECT_EQ(d.windowTitle(), "Redigera");
        EXPECT_GE(image.width(), 472);
        EXPECT_GE(image.height(), 360);
        EXPECT_GT(CountPixels(image, AreaIn(d, *d.re), IsBlue), 40);
        EXPECT_GT(CountPixels(image, AreaIn(d, *d.btMiddle), IsDark), 5);
        EXPECT_EQ(d.btCancel->text(), "Avbryt");
        ExpectNothingCutOff(d);
        d.reject();
    }
    label.SetWordWrap(false);
    TdlgEditText d;
    d.FillObject(label, "typ101\tafs1\t", "", false);
    const QImage image = ShowAndGrab(d, "text-editor-single.png");
    EXPECT_GE(image.height(), 121);
    // 360 is the least height asked of the wrapped form above, so this fails if the one-line form
    // opens with the height of the other.
    EXPECT_LT(image.height(), 360);
    ExpectNothingCutOff(d);
    d.reject();
}

// The smaller dialogs as they open: drawn on the display, titled, nothing cut off, and no larger
// than their content needs (a form without a design size opens at the size of its content).
TEST(RealWindow, SmallDialogsOpenLaidOut) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    // The dialog is made by a function because a QDialog cannot be copied into a table, and so
    // that each one exists only while its own row is checked.
    struct Case {
        const char* file;
        std::function<std::unique_ptr<QDialog>()> make;
        QSize most; // well under the 640 x 480 of a form that ignores its content
    };
    const Case cases[] = {
        {"move.png", [] { return std::make_unique<TdlgMove>(); }, {320, 200}},
        {"paste-formats.png", [] { return std::make_unique<TdlgPasteSpec>(); }, {320, 240}},
        {"leading-text.png", [] { return std::make_unique<TdlgTextAsLabel>(); }, {480, 200}},
        {"missing-logo.png",
         [] {
             // The pointer to the derived dialog becomes a unique_ptr<QDialog> on return, through
             // the return type of the std::function. Deleting it that way works because QDialog's
             // destructor is virtual.
             auto d = std::make_unique<TdlgFelSokvag>();
             d->Fill("C:\\Lumora\\logo\\saknas.bmp");
             return d;
         },
         {480, 240}},
        {"stripe.png", [] { return std::make_unique<TdlgMag>(); }, {560, 260}},
        {"data-image.png", [] { return std::make_unique<TdlgDataImageLocation>(); }, {520, 280}},
        {"line-effect.png", [] { return std::make_unique<TdlgImFxLines>(); }, {440, 200}},
        {"label-sheet.png", [] { return std::make_unique<TdlgEtikProp>(); }, {640, 420}},
        {"list-column.png", [] { return std::make_unique<TdlgEditCol>(); }, {260, 280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<QDialog> d = c.make();
        const QImage image = ShowAndGrab(*d, c.file);
        EXPECT_FALSE(d->windowTitle().isEmpty());
        EXPECT_GT(CountPixels(image, image.rect(), IsDark), 50);
        ExpectNothingCutOff(*d);
        // The upper limits are inclusive and work against the check before them: a dialog has to
        // be large enough for its texts yet stay within its row's size.
        EXPECT_LE(d->width(), c.most.width());
        EXPECT_LE(d->height(), c.most.height());
        d->reject();
    }
}

// The status and progress windows the editor shows during long work, with their texts whole.
TEST(RealWindow, StatusAndProgressWindowsShowTheirTextsWhole) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    ShowDispStatus(Utf8ToAnsi("Läser in layouten med alla bilder, vänta ett ögonblick..."), false);
    // The test does not own this window. It borrows it through the pointer, stops at once if there
    // is none, and uses the reference only until HideDispStatus().
    ASSERT_NE(DispStatusWindow(), nullptr);
    TdlgDispStatus& status = *DispStatusWindow();
    const QImage statusImage = ShowAndGrab(status, "status-window.png");
    EXPECT_GT(CountPixels(statusImage, AreaIn(status, *status.lStat), IsDark), 100);
    ExpectNothingCutOff(status);
    // The height a wrapped text needs depends on the width it was given, which the size hints do
    // not tell. heightForWidth() answers for the actual width; for a label without wrapping it
    // gives -1 and this check passes by itself.
    EXPECT_GE(status.lStat->height(), status.lStat->heightForWidth(status.lStat->width()));
    HideDispStatus();

    ShowProgress("Sparar", 4);
    StepProgressText(Utf8ToAnsi("Bild kort-framsida.bmp"));
    StepProgressText(Utf8ToAnsi("Bild kort-baksida.bmp"));
    // Asked for after the steps, so the window is grabbed with the text of the latest one.
    ASSERT_NE(ProgressWindow(), nullptr);
    TdlgProgress& progress = *ProgressWindow();
    const QImage progressImage = ShowAndGrab(progress, "progress-window.png");
    EXPECT_GT(CountPixels(progressImage, AreaIn(progress, *progress.lStat), IsDark), 50);
    ExpectNothingCutOff(progress);
    HideProgress();
}

// The move fields say their unit.
TEST(RealWindow, MoveDialogFieldsAreInMillimetres) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    TdlgMove d;
    // The form has to be shown first: isVisible() below is true only when the label and all its
    // parents are on show, unlike isVisibleTo().
    ShowAndGrab(d, "move-units.png");
    for (const char* unit : {"laXUnit", "laYUnit"}) {
        auto* label = d.findChild<QLabel*>(unit);
        ASSERT_NE(label, nullptr) << unit;
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), "mm");
    }
    // Each unit stands right of its field, on the same row.
    auto* x = d.findChild<QWidget*>("Edit1");
    auto* xUnit = d.findChild<QWidget*>("laXUnit");
    // right() is the field's last column: a field at 10 with width 50 ends at 59, and the unit may
    // start at 59 or further right.
    EXPECT_GE(AreaIn(d, *xUnit).left(), AreaIn(d, *x).right());
    // The strip covers the field's rows over the whole width of the form. The unit only has to
    // share some row with it, so a label lower or higher than the field still passes.
    EXPECT_TRUE(
        AreaIn(d, *xUnit).intersects(QRect(0, AreaIn(d, *x).top(), d.width(), x->height())));
    d.reject();
}

} // namespace
} // namespace lm::editor
