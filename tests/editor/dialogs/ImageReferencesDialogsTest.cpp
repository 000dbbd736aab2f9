// Every editor dialog as a user sees it: as the form makes it and filled as the editor opens
// it, the layout chooser with its thumbnails and the object list. Each picture is compared with
// its reference in image-references/.
#include "editor/properties/ColorCombo.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/dialogs/DialogStateCases.h"
#include "tests/support/ImageReferences.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace lm::editor {
namespace {

using lm::test::MatchesImageReference;

QImage Shown(QDialog& dialog) {
    lm::test::SteadyScreen();
    return lm::test::ShownPicture(dialog);
}

std::string Reference(const std::string& name) {
    return "editor/image-references/" + name + ".png";
}

TEST(DialogImages, EveryDialogFreshAndFilled) {
    lm::test::PointSeparator point;
    using Cases = std::span<const states::DialogCase>;
    for (const Cases table : {Cases(states::kDialogs), Cases(states::kFurtherFillings)}) {
        for (const states::DialogCase& c : table) {
            SCOPED_TRACE(c.name);
            const std::unique_ptr<QDialog> dialog = c.make();
            EXPECT_TRUE(MatchesImageReference(Shown(*dialog), Reference(c.name)));
        }
    }
}

TEST(DialogImages, OpenColourListOfTheLineEffect) {
    lm::test::SteadyScreen();
    TdlgImFxLines d;
    d.Fill("");
    const QImage list = lm::test::OpenListPicture(*d.cbColor);
    EXPECT_TRUE(MatchesImageReference(list, Reference("dlgImFxLines-colours")));
}

TEST(DialogImages, LayoutChooserWithThumbnails) {
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    lm::test::TempFolder folder;
    // A file that is no layout: its thumbnail is marked broken.
    folder.write("d.lmm", "this is no layout\r\n");
    TdlgPreViewLayouts d;
    ASSERT_EQ(states::FillLayoutChooser(d, folder), 4);
    EXPECT_TRUE(MatchesImageReference(Shown(d), Reference("dlgPreViewLayouts-filled")));
    fake.Verify();
}

TEST(DialogImages, ObjectList) {
    lm::test::PointSeparator point;
    states::ObjectListOnACard list;
    EXPECT_TRUE(MatchesImageReference(Shown(*list.dialog), Reference("dlgObjectList")));
}

} // namespace
} // namespace lm::editor
