// Qt's own dialogs as the ui service shows them on a real display (run by ctest under xvfb-run
// with LM_REAL_WINDOW=1; skipped elsewhere): every text a user reads is Swedish.
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/QtUiService.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace lm::ui {
namespace {

using test::RealWindows;

// What the dialog showed: its title and the texts of its visible labels and buttons ('&' left
// out).
struct Shown {
    QString title;
    QStringList buttons;
    QStringList texts;
};

QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Runs Open (which shows a modal dialog and waits in it), grabs the dialog as Name once it is
// on screen, notes its texts and closes it with Escape.
Shown ShowAndClose(const std::function<void()>& open, const char* name) {
    Shown shown;
    auto* poll = new QTimer;
    poll->setInterval(20);
    int ticks = 0;
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool exposed = modal && modal->windowHandle() && modal->windowHandle()->isExposed();
        if (!exposed || ++ticks < 10) // a few more rounds for the first paint
            return;
        poll->stop();
        test::SaveGrab(modal->grab().toImage(), QString::fromUtf8(name));
        shown.title = modal->windowTitle();
        for (auto* button : modal->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            if (!button->text().isEmpty())
                shown.buttons << Plain(button->text());
            if (!button->toolTip().isEmpty())
                shown.texts << button->toolTip();
        }
        for (auto* label : modal->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                shown.texts << Plain(label->text());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    poll->start();
    open();
    delete poll;
    return shown;
}

// English texts of Qt's dialogs; none of them may be shown ("OK" is Swedish as well).
void ExpectNoEnglish(const Shown& shown) {
    const QStringList english =
        QStringLiteral("Cancel|Open|Save|Yes|No|Abort|Retry|Ignore|Close|Look in:|File name:|"
                       "Files of type:|Computer|Name|Size|Type|Date Modified|Back|Forward|"
                       "Go back|Go forward|Go to the parent directory|Create New Folder|"
                       "Create a New Folder|Change to list view mode|Change to detail view mode|"
                       "Detail View|List View|Select Color|Basic colors|Custom colors|"
                       "Add to Custom Colors|Pick Screen Color|Hue:|Sat:|Val:|Red:|Green:|"
                       "Blue:|Alpha channel:|Select Font|Font|Font style|Effects|Strikeout|"
                       "Underline|Sample|Writing System|Any")
            .split(QLatin1Char('|'));
    for (const QString& text : english) {
        EXPECT_FALSE(shown.buttons.contains(text)) << text.toStdString();
        EXPECT_FALSE(shown.texts.contains(text)) << text.toStdString();
    }
    EXPECT_FALSE(shown.title.isEmpty());
}

TEST(RealWindow, MessageBoxButtonsAreSwedish) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    QtUiService service;
    const struct {
        unsigned flags;
        QStringList buttons;
        const char* grab;
    } cases[] = {
        {MB_YESNO, {"Ja", "Nej"}, "message-yes-no.png"},
        {MB_YESNOCANCEL, {"Ja", "Nej", "Avbryt"}, "message-yes-no-cancel.png"},
        {MB_OKCANCEL, {"OK", "Avbryt"}, "message-ok-cancel.png"},
        {MB_ABORTRETRYIGNORE,
         {"Avbryt", QString::fromUtf8("Försök igen"), "Ignorera"},
         "message-abort-retry-ignore.png"},
        {MB_RETRYCANCEL, {QString::fromUtf8("Försök igen"), "Avbryt"}, "message-retry-cancel.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grab);
        MessageBoxRequest r;
        r.text = "Vill du ta bort de markerade objekten?";
        r.caption = "Kort";
        r.flags = c.flags | MB_ICONQUESTION;
        const Shown shown = ShowAndClose([&] { service.MessageBox(r); }, c.grab);
        QStringList buttons = shown.buttons;
        buttons.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        ExpectNoEnglish(shown);
    }
}

TEST(RealWindow, FileColourAndFontDialogsAreSwedish) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    InstallQtTranslations();
    if (!QtCatalogueInstalled())
        GTEST_SKIP() << "Qt's Swedish catalogue is not installed (qt6-translations-l10n)";
    test::TempFolder folder;
    folder.write("kort.lma", "typcsz\r\n");
    QtUiService service;
    FileDialogRequest files;
    files.title = "\xD6ppna layout";
    files.filter = "Layouter (*.lma)|*.lma|Alla filer (*.*)|*.*";
    files.initialDir = Utf8ToAnsi(folder.path().string());
    {
        const Shown shown =
            ShowAndClose([&] { service.ChooseOpenFile(files, nullptr); }, "open-file.png");
        EXPECT_EQ(shown.title, QString::fromUtf8("Öppna layout"));
        EXPECT_TRUE(shown.buttons.contains(QString::fromUtf8("Öppna")))
            << shown.buttons.join('|').toStdString();
        EXPECT_TRUE(shown.buttons.contains("Avbryt"));
        ExpectNoEnglish(shown);
    }
    {
        files.title = "Spara som";
        const Shown shown =
            ShowAndClose([&] { service.ChooseSaveFile(files, nullptr); }, "save-file.png");
        EXPECT_TRUE(shown.buttons.contains("Spara")) << shown.buttons.join('|').toStdString();
        EXPECT_TRUE(shown.buttons.contains("Avbryt"));
        ExpectNoEnglish(shown);
    }
    {
        bool accepted = true;
        ColorRequest colour;
        colour.initial = 0x0000FF;
        const Shown shown =
            ShowAndClose([&] { service.ChooseColor(colour, accepted); }, "colour.png");
        EXPECT_FALSE(accepted);
        EXPECT_EQ(shown.title, QString::fromUtf8("Färg"));
        EXPECT_TRUE(shown.buttons.contains("Avbryt")) << shown.buttons.join('|').toStdString();
        ExpectNoEnglish(shown);
    }
    {
        FontChoice font;
        font.name = "Liberation Sans";
        const Shown shown = ShowAndClose([&] { service.ChooseFont(nullptr, font); }, "font.png");
        EXPECT_TRUE(shown.buttons.contains("Avbryt")) << shown.buttons.join('|').toStdString();
        ExpectNoEnglish(shown);
    }
    {
        bool accepted = true;
        const Shown shown = ShowAndClose(
            [&] { service.BrowseForFolder(Utf8ToAnsi(folder.path().string()), accepted); },
            "folder.png");
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(shown.buttons.contains("Avbryt")) << shown.buttons.join('|').toStdString();
        ExpectNoEnglish(shown);
    }
}

// The menus of edit and text boxes read the same, in Swedish.
TEST(RealWindow, EditMenusAreSwedish) {
    if (!RealWindows())
        GTEST_SKIP() << "needs a display (run under xvfb-run with LM_REAL_WINDOW=1)";
    InstallQtTranslations();
    if (!QtCatalogueInstalled())
        GTEST_SKIP() << "Qt's Swedish catalogue is not installed (qt6-translations-l10n)";
    QLineEdit line;
    QTextEdit text;
    const auto captions = [](QMenu* menu, const char* grab) {
        menu->popup(QPoint(10, 10));
        test::RunEventsUntil([&] { return menu->isVisible(); });
        test::RunEventsUntil([] { return false; }, 100);
        test::SaveGrab(menu->grab().toImage(), QString::fromUtf8(grab));
        QStringList list;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->menu() == nullptr)
                list << Plain(action->text()).section(QLatin1Char('\t'), 0, 0);
        delete menu;
        return list;
    };
    const QStringList lineItems = captions(line.createStandardContextMenu(), "menu-line-edit.png");
    const QStringList textItems = captions(text.createStandardContextMenu(), "menu-text-edit.png");
    EXPECT_EQ(textItems, lineItems);
    EXPECT_TRUE(lineItems.contains(QString::fromUtf8("Ångra")))
        << lineItems.join('|').toStdString();
    Shown shown;
    shown.title = QStringLiteral("-");
    shown.texts = lineItems + textItems;
    ExpectNoEnglish(shown);
    for (const QString& item : textItems)
        for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
            EXPECT_NE(item, QString::fromUtf8(english));
}

} // namespace
} // namespace lm::ui
