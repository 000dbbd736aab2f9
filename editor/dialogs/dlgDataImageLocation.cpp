/*
 * Edits the path of a picture whose name is built from data fields. Fill splits the path into
 * folder, name and extension for three controls, and Path joins them again for the check on OK and
 * for the caller. Fields get into the name through the insert button or the context menu, both fed
 * from the same field list.
 */
#include "editor/dialogs/dlgDataImageLocation.h"

#include "editor/dialogs/DataFieldEditing.h"
#include "editor/dialogs/DialogSizing.h"
#include "editor/dialogs/DialogText.h"
#include "engine/common/FileUtils.h"
#include "engine/common/TabRecords.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/UiService.h"
#include "ui_dlgDataImageLocation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace lm::editor {

// Only the part before the first "{" can become the folder. "Foto\{Klass}\{Nr}.jpg" gives folder
// "Foto\", name "{Klass}\{Nr}" and, if listed, extension ".jpg".
DataImagePathParts SplitDataImagePath(const AnsiString& path, const AnsiStringList& extensions) {
    DataImagePathParts parts;
    // Without a "{" find gives npos, and substr then takes the whole path.
    const AnsiString beforeField = path.substr(0, path.find('{'));
    const auto slash = beforeField.find_last_of("\\/");
    const AnsiString folder =
        slash == AnsiString::npos ? AnsiString() : beforeField.substr(0, slash + 1);
    parts.name = path;
    // A path that is nothing but a folder stays in the name, which would otherwise be empty.
    if (!folder.empty() && folder != path) {
        parts.folder = folder;
        parts.name = path.substr(folder.size());
    }
    // Only a listed extension is cut off; an unknown one stays part of the name. The list's
    // spelling is kept, so ".JPG" can come back as ".jpg".
    const auto dot = parts.name.rfind('.');
    if (dot != AnsiString::npos) {
        const AnsiString extension = parts.name.substr(dot);
        for (const AnsiString& item : extensions) {
            if (SameTextAscii(item, extension)) {
                parts.extension = item;
                parts.name.resize(dot);
                break;
            }
        }
    }
    return parts;
}

TdlgDataImageLocation::TdlgDataImageLocation(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgDataImageLocation>()) {
    ui_->setupUi(this);
    edDir = ui_->edDir;
    btBrowse = ui_->btBrowse;
    rePhotoData = ui_->rePhotoData;
    btInsertField = ui_->btInsertField;
    cbExt = ui_->cbExt;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    pmFields = new QMenu(this);
    pmFields->setObjectName("pmFields");
    FitMinimumToLayout(*this);
    rePhotoData->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, so the viewport has to convert
    // it.
    connect(rePhotoData, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { pmFields->exec(rePhotoData->viewport()->mapToGlobal(at)); });
    connect(btBrowse, &QPushButton::clicked, this, [this] { btBrowseClick(); });
    connect(btInsertField, &QPushButton::clicked, this, [this] { btInsertFieldClick(); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Stands here because deleting ui_ needs the complete form class.
TdlgDataImageLocation::~TdlgDataImageLocation() = default;

void TdlgDataImageLocation::Fill(const AnsiString& path, const AnsiString& fieldList) {
    AnsiStringList extensions;
    // Item 0 means "no extension" and is left out; Path likewise adds text only for a higher
    // index.
    for (int i = 1; i < cbExt->count(); ++i)
        extensions.push_back(QStringToAnsi(cbExt->itemText(i)));
    const DataImagePathParts parts = SplitDataImagePath(path, extensions);
    edDir->setText(AnsiToQString(parts.folder));
    const int extension = cbExt->findText(AnsiToQString(parts.extension), Qt::MatchFixedString);
    cbExt->setCurrentIndex(parts.extension.empty() || extension < 0 ? 0 : extension);
    rePhotoData->setPlainText(AnsiToQString(parts.name));
    HighlightDataFields(*rePhotoData);
    fieldList_ = fieldList;
    // Clearing deletes the menu's own actions, so a second Fill neither doubles the entries nor
    // keeps old connections.
    pmFields->clear();
    for (const AnsiString& field : SplitTabItems(fieldList)) {
        QAction* item = pmFields->addAction(AnsiToQString(field));
        item->setData(AnsiToQString(field));
        connect(item, &QAction::triggered, this, [this, item] { miFieldClick(item); });
    }
}

// Joins the parts as they are. No separator is added, so the folder's text must end with its own.
AnsiString TdlgDataImageLocation::Path() const {
    AnsiString path = QStringToAnsi(edDir->text()) + QStringToAnsi(rePhotoData->toPlainText());
    if (cbExt->currentIndex() > 0)
        path += QStringToAnsi(cbExt->currentText());
    return path;
}

void TdlgDataImageLocation::btOKClick() {
    // The joined path is checked, not the single edits; if the check fails, the dialog stays open.
    if (CheckStorableItemText(Path(), Sv("Sökvägen")))
        accept();
}

void TdlgDataImageLocation::btBrowseClick() {
    edDir->setText(AnsiToQString(BrowseForFolder(QStringToAnsi(edDir->text()))));
}

void TdlgDataImageLocation::btInsertFieldClick() {
    InsertOrEditDataField(fieldList_, *rePhotoData);
}

void TdlgDataImageLocation::miFieldClick(QAction* item) {
    if (item)
        ReplaceDataFieldAtCaret(QStringToAnsi(item->data().toString()), *rePhotoData);
}

// The caller's path changes only after OK.
bool EditDataImagePath(AnsiString& path, const AnsiString& fieldList) {
    TdlgDataImageLocation dialog;
    dialog.Fill(path, fieldList);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    path = dialog.Path();
    return true;
}

} // namespace lm::editor
