// Record items of layout objects: which keys are present, and whole numbers (an optional sign,
// then digits and nothing else).
#include "editor/document/RecordItems.h"
#include "editor/document/ObjectFactory.h"
#include "tests/editor/document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace lm::editor::test {
namespace {

// An empty value stands for a text that is no number, which one of the two functions returns and
// the other throws.
struct NumberCase {
    const char* text;
    std::optional<int> value;
};

TEST(DecimalInt, AnOptionalSignThenDigitsAndNothingElse) {
    // The spaces and 12x matter because the standard conversions would skip a leading space and
    // stop at the x. The last text is one more than the largest 32-bit int, so it is refused and
    // not wrapped round.
    const NumberCase cases[] = {
        {"0", 0},
        {"255", 255},
        {"+255", 255},
        {"-1", -1},
        {"+0", 0},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"++1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12x", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(DecimalInt(c.text), c.value) << '"' << c.text << '"';
        // StrictInt follows the same rule as DecimalInt but throws where the other returns
        // nothing. The exception is invalid_argument even for a number too large, where std::stoi
        // would throw out_of_range.
        if (c.value)
            EXPECT_EQ(StrictInt(c.text), *c.value) << '"' << c.text << '"';
        else
            EXPECT_THROW(StrictInt(c.text), std::invalid_argument) << '"' << c.text << '"';
    }
}

struct ItemCase {
    const char* record;
    const char* key;
    bool present;
};

// A key matches from the start of an item and may be shorter than the item's name, so fs finds
// fsz2.75. Case counts, and text inside an item, such as Arial, is not found. An empty key finds
// nothing even where the record begins with an empty item.
TEST(HasItem, AnItemIsPresentWhenOneBeginsWithTheKeyAndAnEmptyKeyNever) {
    const ItemCase cases[] = {
        {"fnmArial\tfsz2.75\t", "fnm", true},
        {"fnmArial\tfsz2.75\t", "fsz", true},
        {"fnmArial\tfsz2.75\t", "fs", true},
        {"fnmArial\tfsz2.75\t", "FNM", false},
        {"fnmArial\tfsz2.75\t", "Arial", false},
        {"fnmArial\tfsz2.75\t", "", false},
        {"\tfnmArial\t", "", false},
        {"", "", false},
        {"", "fnm", false},
    };
    for (const ItemCase& c : cases) {
        EXPECT_EQ(HasItem(c.record, c.key), c.present)
            << '"' << c.record << "\" \"" << c.key << '"';
        AnsiString copied = "lft1.00\t";
        // Copying an item that the source lacks must leave the target as it was, without adding a
        // bare key or a stray tab.
        CopyItem(copied, c.key, c.record);
        if (!c.present) {
            EXPECT_EQ(copied, "lft1.00\t") << '"' << c.record << "\" \"" << c.key << '"';
        }
    }
}

TEST(HasStoredValue, AnObjectsItemIsPresentWhenOneBeginsWithTheKeyAndAnEmptyKeyNever) {
    const ItemCase cases[] = {
        {"lft1.00\tgrp3\t", "grp", true},  {"lft1.00\tgrp\t", "grp", true},
        {"lft1.00\tgrp3\t", "gr", true},   {"lft1.00\tgrp3\t", "GRP", false},
        {"lft1.00\tgrp3\t", "rp3", false}, {"lft1.00\tgrp3\t", "", false},
        {"\tlft1.00\t", "", false},        {"", "lft", false},
    };
    DocumentFixture f;
    // The object is owned by the test here and serves all the cases, each of which replaces its
    // whole stored text.
    std::unique_ptr<LayoutObject> object =
        ReadLayoutObject(f.doc, "typcrd\tlft0.00\ttop0.00\twid10.00\thei8.00\t");
    ASSERT_NE(object, nullptr);
    for (const ItemCase& c : cases) {
        object->SetStoredText(c.record);
        EXPECT_EQ(object->HasStoredValue(c.key), c.present)
            << '"' << c.record << "\" \"" << c.key << '"';
    }
    object->SetStoredText("lft1.00\tgrp3\t");
    // An item with a bare key counts as present when it stands in the text, as the second case
    // shows, but setting an empty value removes the item together with its tab.
    object->SetStoredValue("grp", ""); // an empty value takes the item away
    EXPECT_FALSE(object->HasStoredValue("grp"));
    EXPECT_EQ(object->StoredText(), "lft1.00\t");
    // The item is gone at this point, so this adds it anew, and the item before it must keep its
    // value.
    object->SetStoredValue("grp", "12");
    EXPECT_EQ(object->StoredValue("grp"), "12");
    EXPECT_EQ(object->StoredValue("lft"), "1.00");
}

struct SignedRecord {
    const char* kind;
    const char* plain;
    const char* signedRecord;
};

// A layout written by hand or by another program may put a plus sign before a number.
TEST(DecimalInt, ObjectsWhoseNumbersCarryAPlusSignAreReadAsWithoutIt) {
    // Only whole numbers get the plus sign: colours, the shape's kind and the digit count. The
    // measures with decimals are the same in both records.
    const SignedRecord cases[] = {
        {"shape", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl255\tpcl65280\tpsz0.25\tknd1\t",
         "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl+255\tpcl+65280\tpsz0.25\tknd+1\t"},
        {"2 of 5",
         "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\t"
         "chk1\tdat1234",
         "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig+8\ttic1.50\ttin0.50\tang0\t"
         "chk1\tdat1234"},
        {"data field",
         "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\t"
         "fst0\tcol255\tdatNamn[DB]\t",
         "typdfl\tlft5.00\ttop40.00\twid25.00\tbcl+16777215\tfnmArial\tfsz2.75\t"
         "fst0\tcol+255\tdatNamn[DB]\t"},
    };
    for (const SignedRecord& c : cases) {
        SCOPED_TRACE(c.kind);
        DocumentFixture f;
        LayoutObject* plain = CreateLayoutObject(f.doc, c.plain);
        ASSERT_NE(plain, nullptr);
        LayoutObject* withSign = CreateLayoutObject(f.doc, c.signedRecord);
        ASSERT_NE(withSign, nullptr);
        // Both objects are written out again and the results compared, so the sign must neither
        // change the value nor come back in the saved record.
        EXPECT_EQ(f.doc.ObjectRecord(*withSign), f.doc.ObjectRecord(*plain));
        EXPECT_TRUE(f.messages.empty());
    }
}

} // namespace
} // namespace lm::editor::test
