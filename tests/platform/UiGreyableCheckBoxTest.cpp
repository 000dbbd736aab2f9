#include "platform/ui/GreyableCheckBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lm::ui {
namespace {

TEST(GreyableCheckBox, AClickChecksOrUnchecksAndNeverGreys) {
    const struct {
        Qt::CheckState start;
        Qt::CheckState afterClick;
    } cases[] = {
        {Qt::PartiallyChecked, Qt::Checked},
        {Qt::Checked, Qt::Unchecked},
        {Qt::Unchecked, Qt::Checked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        GreyableCheckBox box;
        if (c.start == Qt::PartiallyChecked)
            box.SetGrey();
        else
            box.setCheckState(c.start);
        ASSERT_EQ(box.checkState(), c.start);
        QSignalSpy clicked(&box, &QCheckBox::clicked);
        box.click();
        EXPECT_EQ(box.checkState(), c.afterClick);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked.at(0).at(0).toBool(), c.afterClick == Qt::Checked);
    }
}

TEST(GreyableCheckBox, ClicksFromGreyCycleBetweenCheckedAndUnchecked) {
    GreyableCheckBox box;
    box.SetGrey();
    for (Qt::CheckState shown : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}) {
        box.click();
        EXPECT_EQ(box.checkState(), shown);
        EXPECT_EQ(box.isChecked(), shown == Qt::Checked);
    }
}

} // namespace
} // namespace lm::ui
