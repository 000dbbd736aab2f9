#pragma once
// The data-image dialog ("Databild - sökväg"): where a photo object finds its picture, as a
// folder, a file-name expression with data-field references and an extension.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;

namespace Ui {
class TdlgDataImageLocation;
}

namespace lm::editor {

struct DataImagePathParts {
    AnsiString folder;    // up to and including its last "\" or "/"; may be empty
    AnsiString name;      // the file-name expression
    AnsiString extension; // one of Extensions (as listed), or empty
};

// Splits Path: the folder is taken from the text before the first "{" (all of it without
// one); the extension is split off only when it is one of Extensions (any case), so that
// {Nr[DB]}.png keeps ".png" in the name.
DataImagePathParts SplitDataImagePath(const AnsiString& path, const AnsiStringList& extensions);

class TdlgDataImageLocation : public QDialog {
public:
    explicit TdlgDataImageLocation(QWidget* owner = nullptr);
    ~TdlgDataImageLocation() override;
    // The path's parts into the controls; the field menu from FieldList (TAB list).
    void Fill(const AnsiString& path, const AnsiString& fieldList);
    // The folder directly followed by the file name and, unless "(Automatisk)", the extension.
    AnsiString Path() const;
    // OK: closes with OK unless the path holds a TAB or a line break (refused with a message).
    void btOKClick();
    // "Bläddra...": a folder from the folder dialog, starting at the current text.
    void btBrowseClick();
    void btInsertFieldClick();
    // A field item of the file name's menu: inserts or replaces the reference at the caret.
    void miFieldClick(QAction* item);

    QLineEdit* edDir;
    QPushButton* btBrowse;
    QTextEdit* rePhotoData;
    QPushButton* btInsertField;
    QComboBox* cbExt;
    QPushButton* btOK;
    QPushButton* btCancel;
    // One item per field, each item's data the field's name.
    QMenu* pmFields;

private:
    std::unique_ptr<Ui::TdlgDataImageLocation> ui_;
    AnsiString fieldList_;
};

// Edits a photo object's picture path (changed in place on OK); FieldList is the TAB list of
// data fields. True on OK.
bool EditDataImagePath(AnsiString& path, const AnsiString& fieldList);

} // namespace lm::editor
