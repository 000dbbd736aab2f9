/*
 * Puts two translators into the application: Qt's Swedish catalogue, if it loads, and a small
 * built-in table that is asked before it. A text missing from the table falls through to the
 * catalogue, and one missing there too stays as Qt wrote it. Both translators are children of the
 * application and are tracked by QPointers, which turn null when it is destroyed, so a later
 * application gets its own installation.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace lm::ui {
namespace {

// Texts of Qt's dialogs that its Swedish catalogue (written for an older Qt) does not translate:
// the standard buttons (QPlatformTheme), the colour dialog's title, a few file dialog texts and
// the menu of text boxes.
struct OwnText {
    const char* context;
    const char* source;
    const char* swedish; // UTF-8
};

// Context and source have to match Qt's own strings byte for byte, including the ampersand and the
// case: "&Yes" is found under QPlatformTheme, "Yes" is not.
constexpr OwnText kOwnTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nej"},
    {"QPlatformTheme", "Yes to &All", "Ja till &alla"},
    {"QPlatformTheme", "N&o to All", "N&ej till alla"},
    {"QPlatformTheme", "Abort", "&Avbryt"},
    {"QPlatformTheme", "Retry", "&Försök igen"},
    {"QPlatformTheme", "Ignore", "&Ignorera"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Save All", "Spara alla"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Reset", "Återställ"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QPlatformTheme", "Discard", "Förkasta"},
    {"QPlatformTheme", "Help", "Hjälp"},
    {"QColorDialog", "Select Color", "Färg"},
    {"QColorDialog", "&Pick Screen Color", "&Välj färg på skärmen"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel",
     "Markören vid %1, %2\nTryck Esc för att avbryta"},
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "Go back", "Bakåt"},
    {"QFileDialog", "Go forward", "Framåt"},
    {"QFileDialog", "Go to the parent directory", "Till överordnad mapp"},
    {"QFileDialog", "Create a New Folder", "Ny mapp"},
    {"QFileDialog", "Change to list view mode", "Visa som lista"},
    {"QFileDialog", "Change to detail view mode", "Visa med detaljer"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QFontDatabase", "Any", "Alla"},
    // The menu of text boxes (QTextEdit), worded as the catalogue words the line edit's.
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkadress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera alla"},
};

class OwnTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No file is loaded into this translator, so the inherited method would report it as empty,
    // and installTranslator returns false for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null string means "not translated here" and lets Qt go on to the next translator. The
        // entry that maps "OK" to itself is different: it is a real answer and ends the search.
        if (!context || !sourceText)
            return {};
        for (const OwnText& text : kOwnTexts)
            if (std::strcmp(text.context, context) == 0 &&
                std::strcmp(text.source, sourceText) == 0)
                return QString::fromUtf8(text.swedish);
        return {};
    }
};

// Owned by the application: gone when it is.
QPointer<QTranslator> ownTexts;
QPointer<QTranslator> qtCatalogue;

} // namespace

void InstallQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    // A live ownTexts marks the work as done, so repeated calls do not stack up more translators.
    if (!app || ownTexts)
        return;
    auto* catalogue = new QTranslator(app);
    if (catalogue->load(QStringLiteral("qt_sv"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(catalogue);
        qtCatalogue = catalogue;
    } else {
        // Without this the unused object would stay with the application until its end.
        // qtCatalogue remains null, which is what QtCatalogueInstalled reports.
        delete catalogue;
    }
    // Installed last, so searched first.
    ownTexts = new OwnTexts(app);
    QCoreApplication::installTranslator(ownTexts);
}

bool QtCatalogueInstalled() {
    return !qtCatalogue.isNull();
}

} // namespace lm::ui
