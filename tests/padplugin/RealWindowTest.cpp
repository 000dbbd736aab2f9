// The pad settings window on a real display (run by ctest under xvfb-run with
// LM_REAL_WINDOW=1; skipped elsewhere). The grabbed picture is written to $LM_GRAB_DIR.
#include "tests/support/RealWindow.h"
#include "editor/properties/ColorCombo.h"
#include "engine/common/DispStatus.h"
#include "engine/common/ProgressWindow.h"
#include "engine/layout/PackedLayout.h"
#include "padplugin/core/PadBackground.h"
#include "padplugin/core/PadSettings.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "padplugin/core/dlgGetVezaSign.h"
#include "padplugin/core/dlgInfo.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "tests/padplugin/CaptureControlDouble.h"
#include "tests/padplugin/PluginWindowTest.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace lm::pad {
namespace {

using test::RealWindows;
using test::RunEventsUntil;

// Maps the child's origin into the form's coordinates, so the rectangle can index the grabbed
// picture of the form directly. The two agree pixel for pixel when the picture has a device pixel
// ratio of 1.
QRect AreaOf(QWidget& form, QWidget* child) {
    return QRect(child->mapTo(&form, QPoint(0, 0)), child->size());
}

// Pixels of Area for which Test holds.
template <class Test> int Count(const QImage& image, const QRect& area, Test test) {
    int n = 0;
    // The area is clipped to the picture, so a box that lies partly outside counts just its
    // visible part. QRect's bottom() and right() are the last row and column inside it, hence <=.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

// All three channels must be low, so the grey edges of text count to some extent, while the pure
// blue swatch (0, 0, 255) does not.
bool Dark(const QColor& c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

TEST(RealWindow, PadSettingsWindowIsDrawnWithItsBoxesAndPreview) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    test::ScopedEnv library{"LM_LIBRARY_DIR", folder.path().string()};
    testing::WriteHalfBlackBackground(folder);

    TdlgvEzaSettings d(nullptr);
    d.FillFromSettings("Size=Large\tPenSize=Bold\tPenColor=0000FF\t");
    d.show();
    ASSERT_TRUE(RunEventsUntil(
        [&] { return d.windowHandle() != nullptr && d.windowHandle()->isExposed(); }));
    RunEventsUntil([] { return false; }, 200);
    const QImage image = d.grab().toImage();
    test::SaveGrab(image, QStringLiteral("pad-settings.png"));
    EXPECT_GE(image.width(), 341);
    EXPECT_GE(image.height(), 294);
    // Captions and the texts of the two lists are drawn.
    for (QWidget* w : {static_cast<QWidget*>(d.Label1), static_cast<QWidget*>(d.cbSize),
                       static_cast<QWidget*>(d.Label2), static_cast<QWidget*>(d.cbPenSize),
                       static_cast<QWidget*>(d.Label3), static_cast<QWidget*>(d.Label4),
                       static_cast<QWidget*>(d.btEditBack)})
        EXPECT_GT(Count(image, AreaOf(d, w), Dark), 20) << w->objectName().toStdString();
    EXPECT_EQ(d.cbSize->currentText(), "Stor");
    EXPECT_EQ(d.cbPenSize->currentText(), "Fet");
    // The colour box shows the blue swatch of "Blå".
    EXPECT_EQ(Count(image, AreaOf(d, d.cbPenColor),
                    [](const QColor& c) { return c == QColor(0, 0, 255); }),
              9 * 9);
    // The preview: the layout's left half black, the right half white.
    const QRect preview = AreaOf(d, d.Image1);
    EXPECT_EQ(preview.size(), QSize(256, 160));
    const QRect left(preview.left() + 10, preview.top() + 10, 100, 140);
    const QRect right(preview.left() + 146, preview.top() + 10, 100, 140);
    EXPECT_EQ(Count(image, left, Dark), 100 * 140);
    EXPECT_EQ(Count(image, right, [](const QColor& c) { return c == QColor(Qt::white); }),
              100 * 140);
    EXPECT_TRUE(d.btEditBack->isEnabled());
    d.reject();
}

// Shows Form, grabs it as Name once drawn, and checks that every caption and button lies inside
// it at no less than the size its text needs.
QImage ShowWhole(QWidget& form, const char* name) {
    const QImage image = test::ShowAndGrab(form, QString::fromUtf8(name));
    EXPECT_FALSE(image.isNull()) << name << " was not shown";
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form) || !(qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)))
            continue;
        const std::string what = w->objectName().toStdString();
        EXPECT_TRUE(form.rect().contains(AreaOf(form, w))) << what << " lies outside";
        EXPECT_GE(w->width(), w->sizeHint().width()) << what << " is cut off";
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what << " is cut off";
    }
    return image;
}

TEST(RealWindow, InformationAndCaptureWindowsAreDrawnWhole) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    ResetSdkRegisteredForTests();
    {
        TdlgInfo d(nullptr);
        d.ShowSdkInfo();
        const QImage image = ShowWhole(d, "pad-info.png");
        EXPECT_EQ(d.lvVEzaFiles->topLevelItemCount(), 4);
        EXPECT_GT(Count(image, AreaOf(d, d.lvVEzaFiles), Dark), 4 * 20); // the files' rows
        // Every column shows its heading whole.
        const QFontMetrics metrics(d.lvVEzaFiles->header()->font());
        for (int c = 0; c < d.lvVEzaFiles->columnCount(); ++c)
            EXPECT_GE(d.lvVEzaFiles->columnWidth(c),
                      metrics.horizontalAdvance(d.lvVEzaFiles->headerItem()->text(c)))
                << c;
        d.reject();
    }
    {
        testing::CaptureControlDouble control;
        TdlgGetVezaSign d(nullptr, std::make_unique<TvzCapture>(&control));
        QTimer::singleShot(0, d.Timer1, &QTimer::stop); // no capture: the window as it opens
        const QImage image = ShowWhole(d, "pad-capture.png");
        EXPECT_EQ(d.paStatus->text(), "Initierar vEza...");
        EXPECT_GT(Count(image, AreaOf(d, d.paStatus), Dark), 50);
        d.reject();
    }
    ResetSdkRegisteredForTests();
}

// What the display shows of the capture window, taken from the screen rather than rendered anew.
QImage OnScreen(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId(), 0, 0, window.width(), window.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(RealWindow, TheCaptureWindowShowsItsStatusWhileThePadCaptures) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};
    testing::CaptureControlDouble control;
    TdlgGetVezaSign d(nullptr, std::make_unique<TvzCapture>(&control));
    QTimer::singleShot(0, d.Timer1, &QTimer::stop); // the capture is started by hand below
    ASSERT_FALSE(test::ShowAndGrab(d, QStringLiteral("pad-capture-opened.png")).isNull());
    const QImage opened = OnScreen(d);
    QImage during, settled;
    QString text;
    control.whileSaving = [&] {
        during = OnScreen(d);
        text = d.paStatus->text();
        RunEventsUntil([] { return false; }, 200); // whatever was left to paint is painted now
        settled = OnScreen(d);
    };
    d.Timer1Timer();
    ASSERT_FALSE(during.isNull());
    test::SaveGrab(during, QStringLiteral("pad-capture-during.png"));
    EXPECT_EQ(text, QString::fromUtf8("H\u00e4mtar signatur..."));
    EXPECT_NE(settled, opened); // the new status differs from the first one on the screen
    EXPECT_EQ(during, settled); // and was on the screen before the pad was asked
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The status window that registration shows, and the progress window, lie in the middle of the
// screen once mapped.
TEST(RealWindow, StatusAndProgressWindowsShowInTheMiddleOfTheScreen) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    struct Case {
        const char* grab;
        std::function<QWidget*()> show;
        std::function<void()> hide;
    } cases[] = {
        {"pad-status.png",
         [] {
             ShowDispStatus("Registering SKD-files...", false);
             return static_cast<QWidget*>(DispStatusWindow());
         },
         [] { HideDispStatus(); }},
        {"pad-progress.png",
         [] {
             ShowProgress("Skriver", 4);
             return static_cast<QWidget*>(ProgressWindow());
         },
         [] { HideProgress(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grab);
        QWidget* window = c.show();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(RunEventsUntil([&] {
            return window->windowHandle() != nullptr && window->windowHandle()->isExposed();
        }));
        test::SaveGrab(window->grab().toImage(), QString::fromLatin1(c.grab));
        const QPoint offset = window->frameGeometry().center() -
                              QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE(std::abs(offset.x()), 2) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 2) << offset.y();
        c.hide();
    }
}

} // namespace
} // namespace lm::pad
