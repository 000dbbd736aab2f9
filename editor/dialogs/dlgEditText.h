#pragma once
// The text editor dialog ("Redigera"): a text with coloured data-field references, the fields
// in a right-click menu and through the data-field dialog, and for a text object one or several
// lines, vertical alignment and automatic font shrinking.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QAction;
class QButtonGroup;
class QFrame;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace Ui {
class TdlgEditText;
}

namespace lm {
class TjuRotateLabel;
}

namespace lm::editor {

class TdlgEditText : public QDialog {
public:
    explicit TdlgEditText(QWidget* owner = nullptr);
    ~TdlgEditText() override;

    // A text object: lines and alignment from Control (WordWrap, Layout), shrinking from the
    // record's afs item, the text from its caption.
    void FillObject(const TjuRotateLabel& control, const AnsiString& record,
                    const AnsiString& fieldList, bool selectAll);
    // OK for a text object: WordWrap, Layout (0 unless several lines), the record's afs item
    // ("1"/"0") and the caption (one trailing CR LF removed).
    void CopyToObject(TjuRotateLabel& control, AnsiString& record) const;
    // A plain text: the caller decides the lines; alignment and shrinking are hidden.
    void FillValue(const AnsiString& text, const AnsiString& fieldList, bool multiLine,
                   bool selectAll);
    // The whole text with CR LF line breaks, one trailing line break removed.
    AnsiString Text() const;
    // True while Enter makes a new line in the text (several lines).
    bool WantReturns() const { return wantReturns_; }
    int AutoFontShrinkTag() const { return autoFontShrinkTag_; }
    const AnsiString& FieldList() const { return fieldList_; }

    // Handlers of the form. Sender may be null (btSingleClick without a sender).
    void btSingleClick(QToolButton* sender);
    void btAutoFontShrinkClick();
    void btTopClick(QToolButton* sender);
    void reChange();
    void btComboClick();
    void Dummy1Click(QAction* item);

    QTextEdit* re;
    QFrame* ToolBar5;
    QToolButton* btCombo;
    QFrame* ToolBar1;
    QToolButton* btSingle;
    QToolButton* btMulti;
    QToolButton* btAutoFontShrink;
    QToolButton* btTop;
    QToolButton* btMiddle;
    QToolButton* btBottom;
    QPushButton* btOK;
    QPushButton* btCancel;
    // Dummy1 (invisible) and one item per field, each item's data the field's name.
    QMenu* pmFields;
    QAction* Dummy1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FillText(const AnsiString& text, const AnsiString& fieldList, bool selectAll);
    void SetAutoFontShrink(bool on);

    std::unique_ptr<Ui::TdlgEditText> ui_;
    QButtonGroup* lineGroup_;
    QButtonGroup* alignGroup_; // ids are the buttons' tags 0, 1, 2
    AnsiString fieldList_;
    int autoFontShrinkTag_ = 0;
    bool wantReturns_ = false;
};

// Edits a text object's text, lines, alignment and shrinking. Record is the object's
// ObjectPropertyString (its afs item is written); FieldList a TAB list of field names for the
// field menu and the data-field dialog. True on OK; on Cancel nothing changes.
bool EditTextObjectEx(TjuRotateLabel& control, AnsiString& record, const AnsiString& fieldList,
                      bool selectAll);
// EditTextObjectEx without selecting the text first.
bool EditTextObject(TjuRotateLabel& control, AnsiString& record, const AnsiString& fieldList);
// Edits a text that may hold data-field references. True on OK, when Text was replaced.
bool EditTextValue(AnsiString& text, const AnsiString& fieldList, bool multiLine, bool selectAll);

} // namespace lm::editor
