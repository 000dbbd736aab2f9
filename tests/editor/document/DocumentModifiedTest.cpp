// What marks an opened layout as changed: every change of its objects, their order, places
// and records; a change to what already is marks nothing.
#include "editor/document/LayoutFiles.h"
#include "editor/document/ObjectFactory.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace lm::editor::test {
namespace {

constexpr const char* kShape = "typshp\tlft1.00\ttop1.00\twid10.00\thei5.00\tbcl-1\tpcl0\tpsz0.25\t"
                               "knd0\t";

TEST(DocumentModified, EveryChangeMarksAnOpenedLayoutAndNoChangeDoesNot) {
    struct Case {
        const char* what;
        std::function<void(LayoutDocument&)> change;
        bool modified;
    };
    const Case cases[] = {
        {"nothing", [](LayoutDocument&) {}, false},
        {"added", [](LayoutDocument& d) { CreateLayoutObject(d, kShape); }, true},
        {"deleted", [](LayoutDocument& d) { d.Delete(&d.At(0)); }, true},
        {"restacked", [](LayoutDocument& d) { d.Restack(&d.At(0), 1); }, true},
        {"restacked where it is", [](LayoutDocument& d) { d.Restack(&d.At(1), 1); }, false},
        {"moved",
         [](LayoutDocument& d) {
             const ui::GraphicControl& c = d.At(0).Control();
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
             d.SetObjectRecord(d.At(1), "typshp\tlft3.00\ttop3.00\twid10.00\thei5.00\tbcl-1\t"
                                        "pcl255\tpsz0.25\tknd0\t");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFixture f;
        const auto in = f.Write("m.lma", {kHeader, kShape,
                                          "typshp\tlft20.00\ttop1.00\twid10.00\thei5.00\tbcl-1\t"
                                          "pcl0\tpsz0.25\tknd0\t"});
        ASSERT_TRUE(OpenLayout(f.doc, in).ok);
        ASSERT_EQ(f.doc.Count(), 2);
        ASSERT_FALSE(f.doc.Modified());
        c.change(f.doc);
        EXPECT_EQ(f.doc.Modified(), c.modified);
    }
}

} // namespace
} // namespace lm::editor::test
