// The editor window's widgets, menus and property pages as a user finds them: fresh, with a
// layout open, after each kind of selection, a mouse selection on the card, undo and redo, and
// a save. Each state is compared with its reference in widget-states/.
#include "editor/card/Selection.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WidgetStates.h"

#include <QApplication>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace lm::editor {
namespace {

using lm::test::MatchesWidgetStates;

// One object of each kind with a page, two texts of one group, a second shape and a plain
// text that is not printed, a back-side card object and a DataMatrix barcode; the fixed picture
// is added after opening, as its file lies in the test's folder.
const char* const kLayout =
    "typcsz\tver4.12\twid100.00\thei80.00\t\r\n"
    "typftx\tlft5.00\ttop5.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst1\tcol0\t"
    "fxs0\tdatFast\r\n"
    "typdtx\tlft5.00\ttop15.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
    "datNamn\r\n"
    "typbam\tlft5.00\ttop25.00\twid50.00\thei10.00\tbtpcode39\tang0\ttdt00000000\t\r\n"
    "typshp\tlft60.00\ttop5.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t\r\n"
    "typshp\tlft60.00\ttop20.00\twid20.00\thei10.00\tbcl255\tpcl0\tpsz0.50\tknd1\t\r\n"
    "typpho\tlft60.00\ttop40.00\twid12.00\thei16.00\tknd34\t\r\n"
    "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\t\r\n"
    "typftx\tlft5.00\ttop60.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
    "fxs0\tgrp2\tdatA\r\n"
    "typftx\tlft30.00\ttop60.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
    "fxs0\tgrp2\tdatB\r\n"
    "typftx\tlft50.00\ttop70.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
    "fxs0\tprn0\tdatC\r\n"
    "typcrd\tlft0.00\ttop0.00\twid20.00\thei16.00\tbak1\tprn1\t\r\n"
    "typbam\tlft75.00\ttop60.00\twid20.00\thei20.00\tbtpDataMatrix\tang0\tdxt1\tdxw12\tdxh12\t\r\n";

// Object indexes in kLayout.
enum Index {
    FixedText,
    DataText,
    Barcode,
    Shape,
    FilledShape,
    Photo,
    DataField,
    GroupA,
    GroupB,
    PlainText,
    CardObject,
    Matrix,
    Picture
};

class WindowStates : public ::testing::Test {
protected:
    void SetUp() override {
        GridStepX = GridStepY = 1.0;
        CardZoom = 1.0;
    }
    void TearDown() override { CardZoom = 1.0; }
    // The layout in the window as the plug-in's call shows it: an editing dialog.
    void Open() {
        window.MakeEditingDialog();
        const auto file = folder.write("kort.lma", kLayout);
        ASSERT_TRUE(window.OpenLayout(Utf8ToAnsi(file.string())));
        ASSERT_EQ(window.document().Count(), 12);
        const auto bmp = folder.write("bild.bmp", test::DocumentFixture::Bmp(8, 4, 0x0000FF));
        ASSERT_NE(
            CreateLayoutObject(window.document(),
                               "typfim\tlft75.00\ttop40.00\twid16.00\thei8.00\trat1\tang0\tdat" +
                                   Utf8ToAnsi(bmp.string())),
            nullptr);
    }
    LayoutObject* Object(Index index) { return &window.document().At(index); }
    void Select(std::initializer_list<Index> indexes) {
        window.selection().ClearSelection();
        for (Index i : indexes)
            window.selection().SelectObject(Object(i));
    }

    lm::test::PointSeparator point;
    lm::test::TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    TMain window;
};

TEST_F(WindowStates, Fresh) {
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-fresh.txt"));
}

TEST_F(WindowStates, LayoutOpened) {
    Open();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-opened.txt"));
}

TEST_F(WindowStates, EachSelection) {
    Open();
    struct Case {
        const char* name;
        std::initializer_list<Index> selected;
    };
    const Case cases[] = {
        {"text", {FixedText}},
        {"datatext", {DataText}},
        {"barcode", {Barcode}},
        {"shape", {Shape}},
        {"photo", {Photo}},
        {"datafield", {DataField}},
        {"group", {GroupA, GroupB}},
        {"texts", {FixedText, DataText}},
        {"mixed", {Shape, Barcode}},
        {"nothing", {}},
        // A bold text before a plain one that is not printed: marks and a grey box.
        {"texts-differing", {FixedText, PlainText}},
        {"card", {CardObject}},
        {"datamatrix", {Matrix}},
        {"picture", {Picture}},
    };
    // The picture's file lies in the test's folder, whose name differs from run to run; the
    // file name box shows that path shortened to its width.
    const std::vector<lm::test::Substitution> folderName = {
        {lm::test::LiteralPattern(folder.path().string()), "<folder>"},
        {R"(text="[^"]*bild\.bmp")", R"(text="<shortened path>")"},
    };
    for (const Case& c : cases) {
        Select(c.selected);
        EXPECT_TRUE(MatchesWidgetStates(
            window, std::string("editor/widget-states/TMain-select-") + c.name + ".txt",
            folderName))
            << c.name;
    }
}

TEST_F(WindowStates, UndoRedoAndSave) {
    Open();
    Select({Shape});
    // A key step on the card moves the shape 1 mm down.
    ASSERT_TRUE(window.eTrapKeyDown(Qt::Key_Down, Qt::NoModifier));
    ASSERT_DOUBLE_EQ(Object(Shape)->Geometry().top, 6.0);
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-moved.txt"));
    window.Undo1->trigger();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-undone.txt"));
    window.Redo1->trigger();
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-redone.txt"));
    ASSERT_TRUE(window.SaveLayout(Utf8ToAnsi((folder / "sparad.lma").string())).ok);
    EXPECT_TRUE(MatchesWidgetStates(window, "editor/widget-states/TMain-saved.txt"));
}

TEST_F(WindowStates, MouseOnTheCard) {
    Open();
    window.resize(1800, 1000);
    window.show();
    QApplication::processEvents();
    const auto centre = [this](Index index) {
        const ui::GraphicControl& c = Object(index)->Control();
        return QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);
    };
    const auto states = [this](const char* name) {
        return MatchesWidgetStates(window, std::string("editor/widget-states/TMain-mouse-") + name +
                                               ".txt");
    };
    QTest::mouseClick(window.pCard, Qt::LeftButton, {}, centre(FilledShape));
    ASSERT_EQ(window.FCurrentObject(), Object(FilledShape));
    EXPECT_TRUE(states("click"));
    QTest::mouseClick(window.pCard, Qt::LeftButton, Qt::ShiftModifier, centre(Barcode));
    ASSERT_EQ(window.selection().Count(), 2);
    EXPECT_TRUE(states("shift-click"));
    QTest::mouseClick(window.pCard, Qt::LeftButton, Qt::ShiftModifier, centre(FilledShape));
    ASSERT_EQ(window.selection().Count(), 1);
    EXPECT_TRUE(states("deselect"));
    const QPoint from = centre(Barcode);
    QTest::mousePress(window.pCard, Qt::LeftButton, {}, from);
    QTest::mouseMove(window.pCard, from + QPoint(8, 8));
    QTest::mouseRelease(window.pCard, Qt::LeftButton, {}, from + QPoint(8, 8));
    EXPECT_TRUE(states("drag"));
    // A rubber band around both texts of the group.
    const ui::GraphicControl& a = Object(GroupA)->Control();
    const ui::GraphicControl& b = Object(GroupB)->Control();
    QTest::mousePress(window.pCard, Qt::LeftButton, {}, QPoint(a.Left() - 4, a.Top() - 4));
    QTest::mouseMove(window.pCard, QPoint(b.Left() + b.Width() + 4, b.Top() + b.Height() + 4));
    QTest::mouseRelease(window.pCard, Qt::LeftButton, {},
                        QPoint(b.Left() + b.Width() + 4, b.Top() + b.Height() + 4));
    ASSERT_EQ(window.selection().Count(), 2);
    EXPECT_TRUE(states("band"));
    window.hide();
}

// A new layout of each kind: the card and the tools that follow the kind.
TEST_F(WindowStates, NewLayoutOfEachKind) {
    for (const char* extension : {"lmc", "lmm", "lmi", "lml", "lme"}) {
        SCOPED_TRACE(extension);
        ResetLayoutSettings();
        TMain fresh;
        fresh.layoutPropertiesCommand = [] { return true; };
        fresh.NewLayoutForExtension(extension);
        EXPECT_TRUE(MatchesWidgetStates(fresh, std::string("editor/widget-states/TMain-new-") +
                                                   extension + ".txt"));
    }
    ResetLayoutSettings();
}

TEST_F(WindowStates, FloatingSlider) {
    Open();
    window.resize(1800, 1000);
    window.show();
    QApplication::processEvents();
    Select({Photo});
    window.btToleranceClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(MatchesWidgetStates(*window.paFloating,
                                    "editor/widget-states/FloatingSlider-tolerance.txt"));
    window.tbFloatingExit();
    Select({FilledShape});
    window.btOpacityClick();
    ASSERT_TRUE(window.paFloating->isVisible());
    EXPECT_TRUE(
        MatchesWidgetStates(*window.paFloating, "editor/widget-states/FloatingSlider-opacity.txt"));
    window.tbFloatingExit();
    EXPECT_FALSE(window.paFloating->isVisible());
    window.hide();
}

} // namespace
} // namespace lm::editor
