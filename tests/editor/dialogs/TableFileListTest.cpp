// The table names a layout dialog offers and the one its table box starts with.
#include "editor/dialogs/TableFileList.h"

#include "platform/text/Cp1252.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

TEST(TableFileList, NamesOfTheMatchingFilesSortedWithoutTheirLastExtension) {
    test::TempFolder folder;
    // Upper and lower case make no difference to the pattern or the order: "Zeta.TAB" matches
    // *.tab, and "bok" sorts before "Kunder". Only the last extension goes, so "Kund.2024.tab" is
    // listed as "Kund.2024".
    for (const char* name :
         {"Kunder.tab", "bok.tab", "Anna.txt", "Kund.2024.tab", "Lista.lml", "Zeta.TAB"})
        folder.write(name, "x");
    const AnsiString path = folder.path().string() + "/";
    EXPECT_EQ(ListTableFiles(path, "*.tab"),
              (AnsiStringList{"bok", "Kund.2024", "Kunder", "Zeta"}));
    // Semicolons separate the patterns, and the matches are sorted as one list: "Anna" from *.txt
    // comes first.
    EXPECT_EQ(ListTableFiles(path, "*.tab;*.txt"),
              (AnsiStringList{"Anna", "bok", "Kund.2024", "Kunder", "Zeta"}));
    EXPECT_TRUE(ListTableFiles(path, "*.dbf").empty());

    QComboBox box;
    box.addItems({"Gammal", "Annan"});
    // Given a box, the function replaces its items: two old names go and one new name remains.
    ListTableFiles(path, "*.txt", &box);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "Anna");
}

TEST(TableFileList, TheTableBoxStartsWithTheLayoutsTableOrAnItemByTheCount) {
    struct Case {
        QStringList items;
        bool editable;
        const char* table;
        int index;
        const char* text;
    };
    // Without a table name the index follows the count: none gives -1, two give 0, three give 1. A
    // name that is found wins over that rule.
    const Case cases[] = {
        {{}, false, "", -1, ""},
        {{"A", "B"}, false, "", 0, "A"},
        {{"A", "B", "C"}, false, "", 1, "B"},
        {{"A", "Kunder", "C"}, false, "Kunder", 1, "Kunder"},
        {{"Kunder", "B", "C"}, false, "Kunder", 0, "Kunder"},
        // Another case is no match: nothing chosen, the edit shows the layout's name.
        {{"A", "Kunder", "C"}, true, "KUNDER", -1, "KUNDER"},
        {{"A", "B", "C"}, true, "Saknas", -1, "Saknas"},
        {{"A", "B", "C"}, false, "Saknas", -1, ""},
    };
    for (const Case& c : cases) {
        QComboBox box;
        box.setEditable(c.editable);
        // Adding items to an empty QComboBox selects the first, so an expected -1 shows that
        // SelectStartTable cleared the choice.
        box.addItems(c.items);
        SelectStartTable(&box, c.table);
        EXPECT_EQ(box.currentIndex(), c.index) << c.table << c.items.size();
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.text)) << c.table << c.items.size();
    }
}

} // namespace
} // namespace lm::editor
