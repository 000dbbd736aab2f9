/*
 * Drives the list column dialog through its named child widgets and its public mouse and timer
 * handlers, and checks field, display name, width and ruler together. The ruler works at 4 pixels
 * per mm: a typed width sets the marker position and the scroll offset, and a drag turns the
 * marker position back into width text. The position is always the marker's left edge plus 5 plus
 * the scroll offset. Tests that read written widths first set the decimal separator, which is
 * shared state, and reset it at the end. The last tests go through the free functions, with FakeUi
 * standing in for the modal loop.
 */
#include "editor/dialogs/dlgEditCol.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

// The order matters: the first entry is the fallback for an unknown field, and a new column takes
// the entry after the previous one.
const AnsiStringList kFields = {"Nr[DB]", "Namn[DB]", "Adress[DB]"};

// Looks the control up by object name, so renaming a control in the dialog breaks these tests at
// run time and not at compile time.
QLineEdit* Edit(QWidget& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}
QString Field(QWidget& w) {
    return w.findChild<QComboBox*>("ComboBox1")->currentText();
}

TEST(EditCol, FillSplitsTheDisplayNameAndSelectsTheField) {
    struct Case {
        const char* part;
        const char* width;
        const char* field;
        const char* display;
        const char* shownWidth;
    };
    // The part is cut at its first equals sign, so "Adress[DB]=A=B" keeps "A=B" as display name.
    // The field is matched without regard to case, an unknown field falls back to the first one,
    // and an empty width becomes 40,00.
    const Case cases[] = {{"Namn[DB]=Kund", "30,00", "Namn[DB]", "Kund", "30,00"},
                          {"namn[db]", "", "Namn[DB]", "", "40,00"},
                          {"Saknas[DB]", "12", "Nr[DB]", "", "12"},
                          {"Adress[DB]=A=B", "5", "Adress[DB]", "A=B", "5"}};
    for (const Case& c : cases) {
        TdlgEditCol d;
        d.SetFields(kFields);
        d.Fill(c.part, c.width);
        SCOPED_TRACE(c.part);
        EXPECT_EQ(Field(d), c.field);
        EXPECT_EQ(Edit(d, "edDisplay")->text(), c.display);
        EXPECT_EQ(Edit(d, "Edit1")->text(), c.shownWidth);
    }
}

TEST(EditCol, NewColumnPreselectsTheFieldAfterThePreviousOne) {
    // After the last field the choice wraps to the first. The previous text is compared whole
    // apart from case, so "Namn[DB]=Kund" matches no field and also gives the first one.
    const std::pair<const char*, const char*> cases[] = {{"Nr[DB]", "Namn[DB]"},
                                                         {"namn[DB]", "Adress[DB]"},
                                                         {"Adress[DB]", "Nr[DB]"},
                                                         {"Namn[DB]=Kund", "Nr[DB]"},
                                                         {"", "Nr[DB]"}};
    for (const auto& [previous, expected] : cases) {
        TdlgEditCol d;
        d.SetFields(kFields);
        d.FillNew(previous, "25,00");
        EXPECT_EQ(Field(d), expected) << previous;
        EXPECT_EQ(Edit(d, "Edit1")->text(), "25,00");
    }
}

TEST(EditCol, ResultIsFieldDisplayNameTabWidth) {
    TdlgEditCol d;
    d.SetFields(kFields);
    d.Fill("Namn[DB]", "40,00");
    EXPECT_EQ(d.Result(), "Namn[DB]\t40,00");
    Edit(d, "edDisplay")->setText("Kund");
    EXPECT_EQ(d.Result(), "Namn[DB]=Kund\t40,00");
}

// A tab separates the column text from the width in Result(), so a display name holding one could
// not be told apart from the width.
TEST(EditCol, DisplayNamesWithSemicolonOrTabAreRefused) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    for (const char* name : {"a;b", "a\tb"}) {
        TdlgEditCol d;
        d.SetFields(kFields);
        d.Fill("Nr[DB]", "10");
        Edit(d, "edDisplay")->setText(name);
        EXPECT_FALSE(d.InputError().empty());
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, lm::ui::IDOK);
        // Focus starts in the width box, so finding it in the display name box afterwards proves
        // that the refused OK moved it. focusWidget() reports this even though the dialog is never
        // shown.
        Edit(d, "Edit1")->setFocus();
        d.findChild<QPushButton*>("btOK")->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The name is to be typed again.
        EXPECT_EQ(d.focusWidget(), Edit(d, "edDisplay"));
    }
    fake.Verify();
}

TEST(EditCol, TypedWidthPlacesTheMarkerAndCentresIt) {
    struct Case {
        const char* width;
        int position;
        int scroll;
    };
    // The scroll offset is the position minus 80, kept within 0 and 848 - 161 = 687. 40 mm is 160
    // pixels and scrolls to 80; 12.5 mm is 50 pixels, which would give -30 and stays at 0; 300 mm
    // is 1200 pixels and stops at 687. Comma and point are both read as decimal separator.
    const Case cases[] = {
        {"40", 160, 80}, {"12,5", 50, 0}, {"12.5", 50, 0}, {"300", 848 - 161 + 80, 848 - 161}};
    for (const Case& c : cases) {
        TdlgEditCol d;
        Edit(d, "Edit1")->setText(c.width);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(d.ScrollPosition(), c.scroll);
        if (std::string(c.width) != "300") {
            EXPECT_EQ(d.MarkerPosition(), c.position);
        }
    }
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40");
    // Text that is no number leaves the marker where the last readable width put it.
    Edit(d, "Edit1")->setText("abc");
    EXPECT_EQ(d.MarkerPosition(), 160);
}

TEST(EditCol, TheRulerScrollsWithTheWidthUpToItsRightEnd) {
    TdlgEditCol d;
    // The real scroll bar is compared here as well. It clamps values to its range, so the range is
    // asserted before any offset is read from it.
    d.show();
    QScrollBar* bar = d.findChild<QScrollArea*>("ScrollBox1")->horizontalScrollBar();
    ASSERT_EQ(bar->maximum(), 848 - TdlgEditCol::kBoxWidth);
    const std::pair<const char*, int> cases[] = {
        {"40", 80}, {"300", 848 - 161}, {"12,5", 0}, {"500", 848 - 161}, {"100", 320}};
    // One dialog takes all the widths in turn, going up and down, so an offset left over from the
    // previous width would show.
    for (const auto& [width, scroll] : cases) {
        Edit(d, "Edit1")->setText(width);
        EXPECT_EQ(d.ScrollPosition(), scroll) << width;
        EXPECT_EQ(bar->value(), scroll) << width;
    }
}

TEST(EditCol, DraggingTheMarkerWritesTheWidthAndTheTimerScrollsAtTheEnds) {
    SetDecimalSeparator(',');
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40"); // left 75, scroll 80
    // The coordinates passed to the handlers are relative to the marker, not to the ruler. The
    // press at 6 fixes the grip point, and a move shifts the marker by its distance from that
    // point.
    d.Image1MouseDown(6);
    d.Image1MouseMove(10); // 4 pixels: 1 mm
    EXPECT_EQ(Edit(d, "Edit1")->text(), "41,00");
    d.Image1MouseMove(500); // held at the right end
    EXPECT_EQ(d.MarkerLeft(), TdlgEditCol::kBoxWidth - TdlgEditCol::kMarkerWidth);
    const int atEnd = d.MarkerPosition();
    // A tick with the marker held at the end scrolls the ruler by 40 pixels. The marker stays put
    // in the box, so its position on the ruler grows by the same 40.
    d.Timer1Timer();
    EXPECT_EQ(d.ScrollPosition(), 120);
    EXPECT_EQ(d.MarkerPosition(), atEnd + 40);
    d.Image1MouseUp();
    // The release keeps the position and centres the ruler on it again, which changes the scroll
    // offset but not the width.
    EXPECT_EQ(d.MarkerPosition(), atEnd + 40);
    EXPECT_EQ(d.ScrollPosition(), atEnd + 40 - 80);
    auto* timer = d.findChild<QTimer*>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    ResetLocaleForTests();
}

TEST(EditCol, EachTickOfTheTimerScrollsAMarkerHeldAtTheEnd) {
    SetDecimalSeparator(',');
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40"); // scroll 80
    d.Image1MouseDown(6);
    d.Image1MouseMove(500); // held at the right end
    auto* timer = d.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // A tick delivered as the timer's own event, without waiting for it.
    QTimerEvent tick(timer->timerId());
    // sendEvent runs the timer's handler before it returns, so this covers the connection from the
    // timer to the dialog without the 500 ms wait. The timer must be active, since the event
    // carries its current id.
    QCoreApplication::sendEvent(timer, &tick);
    EXPECT_EQ(d.ScrollPosition(), 120);
    d.Image1MouseUp();
    ResetLocaleForTests();
}

TEST(EditCol, TheMouseDragsTheMarkerAndWritesTheWidth) {
    SetDecimalSeparator(',');
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40");
    auto* marker = d.findChild<QLabel*>("Image1");
    ASSERT_NE(marker, nullptr);
    const int left = d.MarkerLeft();
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(6, 5));
    QTest::mouseMove(marker, QPoint(10, 5)); // 4 pixels: 1 mm
    EXPECT_EQ(Edit(d, "Edit1")->text(), "41,00");
    EXPECT_EQ(d.MarkerLeft(), left + 4);
    // 4 pixels further on: the marker moved along, so the mouse is where it was on it.
    QTest::mouseMove(marker, QPoint(14 - 4, 5));
    EXPECT_EQ(Edit(d, "Edit1")->text(), "42,00");
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(marker, QPoint(30, 5)); // released: no drag
    EXPECT_EQ(Edit(d, "Edit1")->text(), "42,00");
    ResetLocaleForTests();
}

TEST(EditCol, MovesWithoutAPressOrAfterTheReleaseLeaveTheMarkerAndTheWidth) {
    SetDecimalSeparator(',');
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40");
    const int left = d.MarkerLeft();
    d.Image1MouseMove(30); // hovering
    EXPECT_EQ(d.MarkerLeft(), left);
    // Still "40" and not "40,00": a hover does not even rewrite the text in its own format.
    EXPECT_EQ(Edit(d, "Edit1")->text(), "40");
    d.Image1MouseDown(6);
    d.Image1MouseUp();
    // Taken after the release, so the comparison covers just the later move and not what the
    // release itself may have written.
    const int dropped = d.MarkerLeft();
    const QString width = Edit(d, "Edit1")->text();
    d.Image1MouseMove(30); // one button released while another is still held
    EXPECT_EQ(d.MarkerLeft(), dropped);
    EXPECT_EQ(Edit(d, "Edit1")->text(), width);
    ResetLocaleForTests();
}

TEST(EditCol, TheTimerScrollsBackAtTheLeftEndAndNotWithTheMarkerInside) {
    SetDecimalSeparator(',');
    TdlgEditCol d;
    Edit(d, "Edit1")->setText("40"); // left 75, scroll 80
    ASSERT_EQ(d.ScrollPosition(), 80);
    // The grip at 100 leaves room for a long move to the left: 28 - 100 = -72 takes the marker
    // from 75 to 3.
    d.Image1MouseDown(100);
    d.Image1MouseMove(28); // held at the left end
    ASSERT_EQ(d.MarkerLeft(), 3);
    d.Timer1Timer();
    EXPECT_EQ(d.ScrollPosition(), 40);
    EXPECT_EQ(Edit(d, "Edit1")->text(), "12,00"); // 3 + 5 + 40 pixels
    d.Image1MouseMove(140);                       // 40 pixels in from the end
    ASSERT_EQ(d.MarkerLeft(), 43);
    const QString written = Edit(d, "Edit1")->text();
    // With the marker at 43, away from both ends, a tick must change neither the scroll offset nor
    // the text.
    d.Timer1Timer();
    EXPECT_EQ(d.ScrollPosition(), 40);
    EXPECT_EQ(Edit(d, "Edit1")->text(), written);
    ResetLocaleForTests();
}

TEST(EditCol, TheWidthMarkerIsARedArrowPointingDownWithABlackEdge) {
    TdlgEditCol d;
    auto* marker = d.findChild<QLabel*>("Image1");
    ASSERT_NE(marker, nullptr);
    const QImage picture = marker->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(TdlgEditCol::kMarkerWidth, TdlgEditCol::kMarkerHeight));
    const QColor red(200, 0, 0);
    const QColor black(Qt::black);
    const QColor none(Qt::transparent);
    struct Case {
        QPoint at;
        QColor colour;
    };
    const Case cases[] = {
        {{6, 6}, red},   {{2, 11}, red},   {{10, 11}, red},  {{6, 17}, red},   // the body
        {{6, 0}, black}, {{0, 6}, black},  {{12, 6}, black}, {{6, 20}, black}, // the edge
        {{0, 20}, none}, {{12, 20}, none}, {{1, 18}, none},  {{11, 18}, none}, // beside the tip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        // Compared with alpha, because transparent and black have the same colour channels and
        // differ in alpha alone.
        EXPECT_EQ(picture.pixelColor(c.at).rgba(), c.colour.rgba());
    }
}

TEST(EditCol, EntriesGiveTheColumnOnOkAndEmptyOnCancel) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped(fake);
    // The handler runs in place of the modal loop, and its return value is taken as the dialog's
    // result.
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ändra kollumn"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(EditListColumn(kFields, "Namn[DB]=Kund", "30,00"), "Namn[DB]=Kund\t30,00");
    fake.ExpectModal([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(NewListColumn(kFields, "Nr[DB]", "20,00"), "");
    fake.ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny kollumn");
        return int(QDialog::Accepted);
    });
    // Without a previous column or a width, the first field and 40,00 are used.
    EXPECT_EQ(NewListColumnDefault(kFields), "Nr[DB]\t40,00");
    fake.Verify();
}

TEST(EditCol, EntriesThatCloseWithBadInputGiveNoColumn) {
    struct Case {
        const char* display;
        const char* width;
    };
    // An empty width is refused here, although Fill() turns an empty width into 40,00: the default
    // applies when filling, not to what the user leaves behind.
    const Case cases[] = {{"a;b", "30"}, {"a\tb", "30"}, {"", "abc"}, {"Kund", ""}};
    for (const Case& c : cases) {
        lm::ui::FakeUi fake;
        lm::ui::ScopedUi scoped(fake);
        fake.ExpectModal([&c](QDialog& d) {
            Edit(d, "edDisplay")->setText(QString::fromUtf8(c.display));
            Edit(d, "Edit1")->setText(c.width);
            // Returning Accepted directly passes by the OK button and its check, so the function
            // itself has to refuse the input.
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(EditListColumn(kFields, "Namn[DB]", "30,00"), "") << c.display << c.width;
        fake.Verify();
    }
}

} // namespace
} // namespace lm::editor
