// Every numeric box of the property bars (the position boxes and the boxes of the pages) given a
// text that is no number, a number too large for a double, an empty text and a negative number,
// left with Enter: a value the box cannot take is refused with the conversion's own message (or
// the range's) or passed over as its page defines, and the object keeps its record; a value it
// can take is applied. No handler fails and the window stays.
#include "editor/card/Selection.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordWriter.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "platform/text/Locale.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/editor/window/LineWidthTyping.h"
#include "tests/support/PointSeparator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const char* const kInputs[] = {"abc", "1e400", "", "-5"};

const char* kText = "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\t"
                    "fst1\tcol0\tfxs2\tdatA\t";
const char* kShape = "typshp\tlft1.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";
const char* kField = "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\t"
                     "col0\tdatNamn[DB]\t";

enum class Box {
    Refuses, // the message is shown, the record stays
    Passes,  // nothing is shown, the record stays
    Applies, // the record changes
};
constexpr Box R = Box::Refuses;
constexpr Box P = Box::Passes;
constexpr Box A = Box::Applies;

struct BoxCase {
    const char* record;
    std::function<QLineEdit*(TMain&)> edit;
    const char* name;
    Box abc, huge, empty, negative;
    Box For(const std::string& input) const {
        return input == "abc" ? abc : input == "1e400" ? huge : input.empty() ? empty : negative;
    }
};

QLineEdit* EditOf(QComboBox* box) {
    return box->lineEdit();
}

using lm::test::PointSeparator;

TEST(NumericPropertyBoxes, EveryBoxRefusesOrAppliesAndTheWindowStays) {
    PointSeparator separator;
    const BoxCase cases[] = {
        {kShape, [](TMain& w) { return w.eLeft; }, "eLeft", R, R, P, A},
        {kShape, [](TMain& w) { return w.eTop; }, "eTop", R, R, P, A},
        {kShape, [](TMain& w) { return w.eWidth; }, "eWidth", R, R, P, R},
        {kShape, [](TMain& w) { return w.eHeight; }, "eHeight", R, R, P, R},
        {kText, [](TMain& w) { return EditOf(w.propertyBar().Controls().cbFontSize); },
         "cbFontSize", P, P, P, P},
        // A spacing that is no whole number is applied as 0.
        {kText, [](TMain& w) { return w.propertyBar().Controls().edExtraSpace; }, "edExtraSpace", A,
         A, A, A},
        // The line width applies as typed while in its range; a refused one is taken back.
        {kShape, [](TMain& w) { return w.propertyBar().Controls().seShapeLine; }, "seShapeLine", R,
         R, P, R},
        {kField, [](TMain& w) { return EditOf(w.propertyBar().Controls().cbIFFontSize); },
         "cbIFFontSize", P, P, P, P},
    };
    for (const BoxCase& c : cases)
        for (const std::string input : kInputs) {
            SCOPED_TRACE(std::string(c.name) + " = '" + input + "'");
            TMain window;
            window.show();
            LayoutObject* object = CreateLayoutObject(window.document(), c.record);
            ASSERT_NE(object, nullptr);
            window.selection().SelectObject(object);
            const std::string before = WriteObjectRecord(window.document(), *object);
            ui::FakeUi fake;
            ui::ScopedUi scope(fake);
            const Box expected = c.For(input);
            if (expected == Box::Refuses)
                fake.ExpectMessageBox(
                    input == "-5" ? std::nullopt
                                  : std::optional<AnsiString>(
                                        "'" + input + "' is not a valid floating point value"),
                    std::nullopt, std::nullopt, ui::IDOK);
            QLineEdit* edit = c.edit(window);
            ASSERT_TRUE(edit->isEnabled());
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QString::fromStdString(input));
            QTest::keyClick(edit, Qt::Key_Return);
            window.eTrap->setFocus(); // and the box is left
            fake.Verify();
            for (const ui::MessageBoxRequest& shown : fake.shown())
                EXPECT_NE(shown.flags & ui::MB_ICONERROR, 0u);
            EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
            EXPECT_TRUE(window.isVisible());
            ASSERT_EQ(window.document().Count(), 1);
            const std::string after = WriteObjectRecord(window.document(), *object);
            if (expected == Box::Applies)
                EXPECT_NE(after, before);
            else
                EXPECT_EQ(after, before);
        }
}

TEST(NumericPropertyBoxes, TheLineWidthReachesTheShapeOnlyInItsRange) {
    PointSeparator separator;
    for (const test::LineWidthCase& c : test::kLineWidthCases) {
        TMain window;
        window.show();
        LayoutObject* shape = CreateLayoutObject(window.document(), kShape);
        ASSERT_NE(shape, nullptr);
        window.selection().SelectObject(shape);
        ui::FakeUi fake;
        ui::ScopedUi scope(fake);
        QLineEdit* edit = window.propertyBar().Controls().seShapeLine;
        ASSERT_TRUE(edit->isEnabled());
        edit->setFocus();
        const int widest = MmToPixels(kMaxLineWidthMm, window.document().Zoom());
        test::TypeLineWidth(c, edit, *shape, fake, widest, [&](QWidget* w, Qt::Key key, QChar ch) {
            if (ch.isNull())
                QTest::keyClick(w, key);
            else
                QTest::keyClicks(w, QString(ch));
            if (key == Qt::Key_Return)
                window.eTrap->setFocus(); // and the box is left
        });
        EXPECT_TRUE(ui::TakeEscapedExceptions().empty());
    }
}

} // namespace
} // namespace lm::editor
