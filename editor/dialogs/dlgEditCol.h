#pragma once
// The column dialog of a list layout: one fixed column's data field, display name and width,
// the width also set by dragging a marker along a millimetre ruler.
//
// Entries: EditListColumn, NewListColumn and NewListColumnDefault give back the column as
// field ["=" display name] TAB width, or empty on Cancel. The fields offered are passed in.
// Fill and Result are the halves of an entry; the marker handlers take positions in pixels
// (4 per millimetre on the ruler) so that tests drive them directly.
#include "platform/text/AnsiString.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QTimer;

namespace Ui {
class TdlgEditCol;
}

namespace lm::editor {

class TdlgEditCol : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRulerLength = 848; // pixels, 4 per millimetre
    static constexpr int kMarkerWidth = 13;
    static constexpr int kMarkerHeight = 21;
    static constexpr int kBoxWidth = 161;
    static constexpr int kScrollStep = 40; // 10 mm
    static constexpr int kTimerMs = 500;

    explicit TdlgEditCol(QWidget* parent = nullptr);
    ~TdlgEditCol() override;

    void SetFields(const AnsiStringList& fields);
    // The field part (field, optionally "=" and a display name) and the width; the field is
    // selected without regard to case, else the first one.
    void Fill(const AnsiString& fieldPart, const AnsiString& width);
    // New column after Previous: the field after it is preselected, no display name.
    void FillNew(const AnsiString& previousFieldPart, const AnsiString& width);
    // field ["=" display] TAB width.
    AnsiString Result() const;
    // Empty when the entries can be taken: a display name may hold neither ";" nor TAB, the
    // width is a number above 0.
    AnsiString InputError() const;

    // The marker: its left edge within the box, the box's scroll position and the ruler
    // position it marks (left + 5 + scroll).
    int MarkerLeft() const { return markerLeft_; }
    int ScrollPosition() const { return scroll_; }
    int MarkerPosition() const { return markerLeft_ + 5 + scroll_; }

    void FormCreate();
    void Edit1Change();
    void Image1MouseDown(int x);
    void Image1MouseMove(int x);
    void Image1MouseUp();
    void Timer1Timer();
    void btOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetScroll(int position);
    void PlaceMarker();
    void WritePosition();

    std::unique_ptr<Ui::TdlgEditCol> form_;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    int markerLeft_ = 3;
    int scroll_ = 0;
    int downX_ = 0;
    bool dragging_ = false;
};

// Selects the item after the first one equal to Field (whole text, without regard to case);
// the first item when there is none, Field is empty or the match is the last item.
void SelectFieldAfter(QComboBox* combo, const AnsiString& field);

AnsiString EditListColumn(const AnsiStringList& fields, const AnsiString& fieldPart,
                          const AnsiString& width, QWidget* owner = nullptr);
AnsiString NewListColumn(const AnsiStringList& fields, const AnsiString& previousFieldPart,
                         const AnsiString& previousWidth, QWidget* owner = nullptr);
AnsiString NewListColumnDefault(const AnsiStringList& fields, QWidget* owner = nullptr);

} // namespace lm::editor
