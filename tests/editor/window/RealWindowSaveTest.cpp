// OK in the editing dialog on a real display (run by ctest under xvfb-run with LM_REAL_WINDOW=1;
// skipped elsewhere): a save that fails keeps the window open with the design, so the user can
// cancel or try again. Message boxes are answered by the fake ui service; the window, the mouse
// clicks and the closing are real.
#include "editor/window/EditLayout.h"
#include "editor/window/TMain.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const std::string kCard = "typcsz\tver4.12\twid85.60\thei53.98\t\r\n"
                          "typshp\tlft10.00\ttop10.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\t"
                          "knd1\t\r\n"
                          "typftx\tlft10.00\ttop25.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\t"
                          "fsp8\tfst0\tcol0\tfxs0\tdatHej\r\n";

bool Exposed(QWidget& w) {
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

TEST(RealWindow, OkOntoAMissingFolderKeepsTheWindowAndTheDesign) {
    if (!test::RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    test::TempFolder folder;
    test::ScopedEnv hostDir{"LM_HOST_DIR", folder.path().string()};
    test::ScopedEnv hostIni{"LM_HOST_INI", (folder / "host.ini").string()};
    const auto card = folder.write("kort.lma", kCard);
    const std::string target = (folder / "saknas" / "kort.lma").string();
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    bool stayed = false;
    int objects = -1;
    fake.ExpectModal([&](QDialog& d) {
        auto& main = static_cast<TMain&>(d);
        d.show();
        EXPECT_TRUE(test::RunEventsUntil([&] { return Exposed(d); }));
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        QTest::mouseClick(main.btOK, Qt::LeftButton);
        test::RunEventsUntil([] { return false; }, 200);
        stayed = d.isVisible() && d.result() != QDialog::Accepted;
        objects = main.document().Count();
        test::SaveGrab(d.grab().toImage(), QStringLiteral("editor-failed-save.png"));
        QTest::mouseClick(main.btCancel, Qt::LeftButton);
        EXPECT_TRUE(test::RunEventsUntil([&] { return !d.isVisible(); }));
        return d.result();
    });
    EXPECT_FALSE(EditLayout(card.string(), target));
    EXPECT_TRUE(stayed) << "the window closed on a failed save";
    EXPECT_EQ(objects, 2);
    ASSERT_EQ(fake.shown().size(), 1u);
    EXPECT_EQ(fake.shown()[0].text.rfind("Kunde inte spara " + target, 0), 0u)
        << fake.shown()[0].text;
    EXPECT_EQ(test::ReadFileBytes(card), kCard);
    fake.Verify();
}

} // namespace
} // namespace lm::editor
