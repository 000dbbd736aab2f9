/*
 * Drives the Qt implementation through one real modal message box and compares what it showed with
 * the request. The box blocks its caller, so a timer callback reads it from inside and stores the
 * findings in locals, which are checked after it closes.
 */
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/QtUiService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace lm::ui {
namespace {

// One smoke test of the real box: a zero-delay timer inspects it and presses its default
// button.
TEST(UiQtService, ShowsAMessageBoxBuiltFromTheFlags) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool onTop = false;
    // Must be queued before MessageBox is called, since that call does not return until a button
    // is pressed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttonCount = int(box->buttons().size());
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->defaultButton()->click();
    });
    MessageBoxRequest r;
    r.text = "Spara \xE4ndringar?";
    r.caption = "Kort";
    // The second of Yes, No and Cancel is the default, so the click yields IDNO. MB_SYSTEMMODAL
    // accounts for the stay-on-top check.
    r.flags = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL;
    r.ownerIsApplicationWindow = true;
    QtUiService service;
    EXPECT_EQ(service.MessageBox(r), IDNO);
    EXPECT_EQ(title, "Kort");
    EXPECT_EQ(text, QString::fromUtf8("Spara \xC3\xA4ndringar?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);
    EXPECT_TRUE(onTop);
}

} // namespace
} // namespace lm::ui
