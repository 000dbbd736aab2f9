#include "engine/layout/DataFieldTables.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Single-byte text: E4 is the lower-case a umlaut in Latin-1. The trailing space lets a number be
// appended directly.
const AnsiString F = "F\xE4lt ";

TEST(DataFieldTablesTest, HostNamesReplaceTheShortNumberedLines) {
    DataFieldTable table;
    table.fields = {F + "1", F + "2", F + "3", "Datum"};
    // The position in the tab-separated list gives the field number. The empty second entry yields
    // no line, and the plain line for field 2 disappears too.
    table.hostFieldNames = "Kund\t\tOrt\t";
    table.MergeHostFieldNames();
    EXPECT_EQ(table.fields, (AnsiStringList{"Kund=" + F + "1", "Ort=" + F + "3", "Datum"}));

    DataFieldTable twelve;
    // The one-digit line is replaced although its case differs, umlaut included. The two-digit
    // line stays, which makes 12 + 1 = 13 entries.
    twelve.fields = {F + "10", "f\xC4LT 4"};
    for (int i = 1; i <= 12; ++i) {
        twelve.hostFieldNames += "N" + std::to_string(i) + "\t";
    }
    twelve.MergeHostFieldNames();
    ASSERT_EQ(twelve.fields.size(), 13u);
    EXPECT_EQ(twelve.fields[9], "N10=" + F + "10");
    EXPECT_EQ(twelve.fields[12], F + "10");
}

TEST(DataFieldTablesTest, NamesConvertBothWaysKeepingTheFormat) {
    DataFieldTable table;
    table.fields = {"Kund=" + F + "1", "Datum"};
    struct Case {
        AnsiString stored;
        AnsiString display;
    } cases[] = {
        {F + "1[DB]5", "Kund[DB]5"},
        {"Datum[DB]", "Datum[DB]"},
        {F + "1[db]", "Kund[DB]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.DataFieldDisplayName(c.stored), c.display) << c.stored;
    }
    EXPECT_EQ(table.DataFieldStoredName("Kund[DB]5"), F + "1[DB]5");
    EXPECT_EQ(table.DataFieldStoredName("kund"), F + "1");
    EXPECT_EQ(table.DataFieldStoredName("Other[DB]"), "Other[DB]");
    EXPECT_EQ(table.DataFieldDisplayName("Datum"), "Datum[DB]");
    EXPECT_EQ(table.GetDataFieldList(), "Kund[DB]\tDatum[DB]\t");
    // A name with nothing after its "=" is stored as it is.
    table.fields = {"Namn="};
    EXPECT_EQ(table.DataFieldStoredName("Namn[DB]"), "Namn[DB]");
}

TEST(DataFieldTablesTest, DisplayLookupMatchesByContainment) {
    DataFieldTable table;
    table.fields = {"X=" + F + "10", "Y=" + F + "1"};
    // The text for field 1 is also contained in the line for field 10, and the first line that
    // contains it wins, so the order of the lines matters.
    EXPECT_EQ(table.DataFieldDisplayName(F + "1[DB]"), "X[DB]");
}

TEST(DataFieldTablesTest, TableFilesAreFoundIgnoringCaseAndOnlyByPlainNames) {
    test::TempFolder host;
    std::filesystem::create_directory(host / "SYS");
    host.write("SYS/lumoran.TAB", F + "1\r\n" + F + "2\r\n");
    host.write("Kunder.tab", "A\r\nB\r\n");
    host.write("SYS/Other.tab", "C\n");

    auto found = FindTableFile(host.path(), "kunder");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "Kunder.tab");
    EXPECT_EQ(FindTableFile(host.path(), "other")->filename(), "Other.tab");
    EXPECT_EQ(FindTableFile(host.path(), "")->filename(), "lumoran.TAB");
    // Names with a path part are refused even when the file exists, which keeps the search inside
    // the host folder and SYS.
    EXPECT_FALSE(FindTableFile(host.path(), "../Kunder").has_value());
    EXPECT_FALSE(FindTableFile(host.path(), "SYS/Other").has_value());
    EXPECT_FALSE(FindTableFile(host.path(), "none").has_value());

    DataFieldTable table;
    table.hostFieldNames = "Kund\t";
    ASSERT_TRUE(table.LoadDataFieldTable(*FindTableFile(host.path(), "")));
    // The file lists fields 1 and 2, but the host names only the first, so the merge drops the
    // second.
    EXPECT_EQ(table.fields, (AnsiStringList{"Kund=" + F + "1"}));
    ASSERT_TRUE(table.LoadDataFieldTable(*found));
    EXPECT_EQ(table.fields, (AnsiStringList{"A", "B"}));
    EXPECT_FALSE(table.LoadDataFieldTable(host / "missing.tab"));
    // A failed load keeps the fields loaded before.
    EXPECT_EQ(table.fields, (AnsiStringList{"A", "B"}));

    DataFieldTable supplied;
    supplied.fields = {"Given"};
    // With this flag set, loading an existing table does not replace the given fields.
    supplied.fieldsSupplied = true;
    supplied.LoadDataFieldTable(*found);
    EXPECT_EQ(supplied.fields, (AnsiStringList{"Given"}));
}

} // namespace
} // namespace lm
