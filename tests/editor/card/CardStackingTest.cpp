// The card's stacking order follows the document's through adds on top and below, removals,
// restacking and batches of adds, with frames and other controls on the card among them.
#include "editor/document/ObjectFactory.h"
#include "tests/editor/card/CardFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lm::editor::test {
namespace {

// The card's controls as a pattern: "o" for an object, "-" for any other control.
std::string Pattern(const CardFixture& f) {
    std::string out;
    for (int i = 0; i < f.card.Count(); ++i)
        out += f.doc.FindByControl(f.card.At(i)) != nullptr ? "o" : "-";
    return out;
}

// Every object knows its place and the card shows the objects in the document's order.
void ExpectOrderFollowsDocument(const CardFixture& f) {
    std::vector<const ui::GraphicControl*> shown;
    for (int i = 0; i < f.card.Count(); ++i)
        if (f.doc.FindByControl(f.card.At(i)) != nullptr)
            shown.push_back(f.card.At(i));
    ASSERT_EQ(static_cast<int>(shown.size()), f.doc.Count());
    for (int i = 0; i < f.doc.Count(); ++i) {
        EXPECT_EQ(f.doc.IndexOf(&f.doc.At(i)), i);
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], &f.doc.At(i).Control()) << i;
    }
}

std::unique_ptr<LayoutObject> Shape(LayoutDocument& doc) {
    return ReadLayoutObject(doc, "typshp\tlft1.00\ttop1.00\twid4.00\thei4.00\tbcl-1\tpcl0\t"
                                 "psz0.25\tknd0\t");
}

TEST(CardStacking, OrderFollowsTheDocumentThroughEveryChange) {
    const struct {
        const char* what;
        std::function<void(CardFixture&)> change;
    } cases[] = {
        {"on top", [](CardFixture& f) { f.doc.Add(Shape(f.doc)); }},
        {"at the back", [](CardFixture& f) { f.doc.Add(Shape(f.doc), 0); }},
        {"in the middle", [](CardFixture& f) { f.doc.Add(Shape(f.doc), 2); }},
        {"removed", [](CardFixture& f) { f.doc.Delete(&f.doc.At(1)); }},
        {"to the front", [](CardFixture& f) { f.doc.BringToFront(&f.doc.At(0)); }},
        {"to the back", [](CardFixture& f) { f.doc.SendToBack(&f.doc.At(3)); }},
        {"many below others in a batch",
         [](CardFixture& f) {
             LayoutDocument::OrderBatch batch(f.doc);
             for (int i = 0; i < 4; ++i)
                 f.doc.Add(Shape(f.doc), 2 * i);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardFixture f;
        for (int i = 0; i < 5; ++i)
            f.AddShape(4 * i, 0, 8, 8);
        f.sel.SelectObject(&f.Object(1));
        f.sel.SelectObject(&f.Object(3));
        c.change(f);
        ExpectOrderFollowsDocument(f);
        EXPECT_EQ(f.doc.IndexOf(nullptr), -1);
    }
}

TEST(CardStacking, ABatchOfAddsEndsAsTheSameAddsOneByOne) {
    std::string patterns[2];
    for (int batched = 0; batched < 2; ++batched) {
        CardFixture f;
        for (int i = 0; i < 4; ++i)
            f.AddShape(4 * i, 0, 8, 8);
        f.sel.SelectObject(&f.Object(0));
        f.sel.SelectObject(&f.Object(2));
        {
            std::optional<LayoutDocument::OrderBatch> batch;
            if (batched == 1)
                batch.emplace(f.doc);
            for (int i : {1, 3, 0, 7})
                f.doc.Add(Shape(f.doc), i);
        }
        ExpectOrderFollowsDocument(f);
        patterns[batched] = Pattern(f);
    }
    EXPECT_EQ(patterns[1], patterns[0]);
}

} // namespace
} // namespace lm::editor::test
