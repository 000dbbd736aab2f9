// What marks an opened layout as changed: every change of its objects, their order, places
// and records; a change to what already is marks nothing.
#include "editor/document/LayoutFiles.h"
#include "editor/document/ObjectFactory.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lm::editor::test {
namespace {

// Every measure here is a whole number of pixels at 100 %, so reading the bounds back from the
// control loses nothing.
constexpr const char* kShape = "typshp\tlft1.00\ttop1.00\twid10.00\thei5.00\tbcl-1\tpcl0\tpsz0.25\t"
                               "knd0\t";

TEST(DocumentModified, EveryChangeMarksAnOpenedLayoutAndNoChangeDoesNot) {
    struct Case {
        const char* what;
        std::function<void(LayoutDocument&)> change;
        bool modified;
    };
    // The changes work on two shapes, at places 0 and 1. The cases that expect false call the same
    // functions as their neighbours with the values already in force, so a function that marks on
    // every call fails.
    const Case cases[] = {
        {"nothing", [](LayoutDocument&) {}, false},
        {"added", [](LayoutDocument& d) { CreateLayoutObject(d, kShape); }, true},
        {"deleted", [](LayoutDocument& d) { d.Delete(&d.At(0)); }, true},
        {"restacked", [](LayoutDocument& d) { d.Restack(&d.At(0), 1); }, true},
        {"restacked where it is", [](LayoutDocument& d) { d.Restack(&d.At(1), 1); }, false},
        {"moved",
         [](LayoutDocument& d) {
             const ui::GraphicControl& c = d.At(0).Control();
             // 8 pixels are 2 mm at 100 %, a change well beyond any rounding.
             d.SetControlBounds(d.At(0), c.Left() + 8, c.Top(), c.Width(), c.Height());
         },
         true},
        {"sized",
         [](LayoutDocument& d) {
             const ui::GraphicControl& c = d.At(1).Control();
             d.SetControlBounds(d.At(1), c.Left(), c.Top(), c.Width(), c.Height() + 4);
         },
         true},
        {"placed where it is",
         [](LayoutDocument& d) {
             const ui::GraphicControl& c = d.At(0).Control();
             d.SetControlBounds(d.At(0), c.Left(), c.Top(), c.Width(), c.Height());
         },
         false},
        {"record applied",
         [](LayoutDocument& d) {
             // The record is of the same kind as the object, so it is accepted; it changes both
             // the place and a colour.
             d.SetObjectRecord(d.At(1), "typshp\tlft3.00\ttop3.00\twid10.00\thei5.00\tbcl-1\t"
                                        "pcl255\tpsz0.25\tknd0\t");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case, since a mark set by one case would hide a missing mark in
        // the next.
        DocumentFixture f;
        const auto in = f.Write("m.lma", {kHeader, kShape,
                                          "typshp\tlft20.00\ttop1.00\twid10.00\thei5.00\tbcl-1\t"
                                          "pcl0\tpsz0.25\tknd0\t"});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok);
        ASSERT_EQ(f.doc.Count(), 2);
        // Opening adds objects too, but must leave the layout unmodified, or the cases expecting
        // true would prove nothing.
        ASSERT_FALSE(f.doc.Modified());
        c.change(f.doc);
        EXPECT_EQ(f.doc.Modified(), c.modified);
    }
}

// Remove and Restack of an object the document does not hold (none, another document's, one
// removed before) change nothing: no hook is called, the order stays, nothing is marked.
TEST(DocumentModified, ObjectsTheDocumentDoesNotHoldAreNeitherRemovedNorRestacked) {
    DocumentFixture other;
    // This object lives in a document declared outside the loop, so the pointer stays valid
    // through all cases.
    LayoutObject* foreign = CreateLayoutObject(other.doc, kShape);
    ASSERT_NE(foreign, nullptr);
    struct Case {
        const char* what;
        bool restack; // else removed
        std::function<LayoutObject*(LayoutDocument&, std::unique_ptr<LayoutObject>&)> pick;
    };
    const auto none = [](LayoutDocument&, std::unique_ptr<LayoutObject>&) -> LayoutObject* {
        return nullptr;
    };
    const auto another = [&](LayoutDocument&, std::unique_ptr<LayoutObject>&) { return foreign; };
    // Remove hands the ownership to the caller. Keeping it in keep leaves the object alive, so the
    // pointer tested later is valid though no longer held by the document. The mark left by this
    // first removal is cleared.
    const auto removed = [](LayoutDocument& d, std::unique_ptr<LayoutObject>& keep) {
        keep = d.Remove(&d.At(0));
        d.SetModified(false);
        return keep.get();
    };
    const Case cases[] = {
        {"no object", false, none},
        {"another document's", false, another},
        {"removed before", false, removed},
        {"no object restacked", true, none},
        {"another's restacked", true, another},
        {"removed before, restacked", true, removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixture f;
        const auto in = f.Write("m.lma", {kHeader, kShape, kShape, kShape});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok);
        std::unique_ptr<LayoutObject> keep;
        // The pick comes before the order is noted and the hook is set, because it may itself
        // remove an object; only the call under test is to be measured.
        LayoutObject* object = c.pick(f.doc, keep);
        std::vector<LayoutObject*> order;
        for (int i = 0; i < f.doc.Count(); ++i)
            order.push_back(&f.doc.At(i));
        int removing = 0;
        f.doc.Hooks().objectRemoving = [&](LayoutObject&) { ++removing; };
        if (c.restack)
            f.doc.Restack(object, 0);
        else
            EXPECT_EQ(f.doc.Remove(object), nullptr);
        // The hook must stay silent, since its receivers would otherwise let go of an object that
        // is not leaving this document.
        EXPECT_EQ(removing, 0);
        ASSERT_EQ(f.doc.Count(), static_cast<int>(order.size()));
        for (int i = 0; i < f.doc.Count(); ++i)
            EXPECT_EQ(&f.doc.At(i), order[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(f.doc.Modified());
    }
    // The other document still owns its object after both attempts.
    EXPECT_EQ(other.doc.Count(), 1);
}

// A place beyond either end of the stack is the nearest end.
TEST(DocumentModified, ARestackBeyondTheEndsGoesToTheNearestEnd) {
    // With the objects called A, B, C: place 99 for A gives B, C, A, and place -5 for C then gives
    // C, B, A. IndexOf must agree with the new order after each move.
    DocumentFixture f;
    const auto in = f.Write("m.lma", {kHeader, kShape, kShape, kShape});
    ASSERT_TRUE(OpenLayout(f.doc, in).ok);
    LayoutObject* first = &f.doc.At(0);
    LayoutObject* last = &f.doc.At(2);
    f.doc.Restack(first, 99);
    EXPECT_EQ(&f.doc.At(2), first);
    EXPECT_EQ(f.doc.IndexOf(first), 2);
    f.doc.Restack(last, -5);
    EXPECT_EQ(&f.doc.At(0), last);
    EXPECT_EQ(f.doc.IndexOf(first), 2);
    EXPECT_TRUE(f.doc.Modified());
}

} // namespace
} // namespace lm::editor::test
