#pragma once
// The editor window with a layout holding one object of each kind, for the tests that compare
// what the window shows with references (widget states, pictures).
#include "editor/card/Selection.h"
#include "editor/document/ObjectFactory.h"
#include "editor/window/EditorState.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace lm::editor::states {

// One object of each kind with a page, two texts of one group, a second shape and a plain
// text that is not printed, a back-side card object and a DataMatrix barcode; the fixed picture
// is added after opening, as its file lies in the test's folder.
inline const char* const kLayout =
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
    void Select(const std::vector<Index>& indexes) {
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

// The selections of the reference tests, each named.
struct SelectionCase {
    const char* name;
    std::vector<Index> selected;
};

inline const SelectionCase kSelectionCases[] = {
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

} // namespace lm::editor::states
