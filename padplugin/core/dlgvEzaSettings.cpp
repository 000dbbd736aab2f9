/*
 * Runs the pad settings dialog, which turns a settings text into box selections and back.
 * FillFromSettings loads the boxes, the pen colour and the preview, and SettingsText rebuilds the
 * text from what the boxes hold, so a caller fills first and reads after the dialog is accepted.
 * The pen colour lives in the colour box's hint as hex text, which the change handler, the item
 * painter and SettingsText share. The two free functions at the end map colours to items and items
 * to colours, running the colour dialog for the custom item.
 */
#include "padplugin/core/dlgvEzaSettings.h"

#include "editor/properties/ColorCombo.h"
#include "engine/common/Colors.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/images/BitmapOpsColors.h"
#include "padplugin/core/PadBackground.h"
#include "platform/text/Cp1252.h"

#include "ui_dlgvEzaSettings.h"

#include <QPainter>
#include <QPixmap>

namespace lm::pad {

namespace {

// Maps a value to item 0, 1 or 2. Anything but the two named ends, an empty or unknown value
// included, lands on the middle item, so a setting left out of the text reads as normal.
int ItemOf(const AnsiString& value, const char* first, const char* last) {
    if (SameTextCI(value, first))
        return 0;
    if (SameTextCI(value, last))
        return 2;
    return 1;
}

// The custom item is recognised by the dots in its text, so the other items' texts must not
// contain "...".
bool IsCustomItem(const editor::ColorCombo& box, int index) {
    return box.ItemText(index).find("...") != AnsiString::npos;
}

} // namespace

TdlgvEzaSettings::TdlgvEzaSettings(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::dlgvEzaSettings>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The public pointers alias widgets that setupUi has just created as children of this dialog;
    // Qt deletes them with it, so they must not be deleted here.
    Label1 = ui_->Label1;
    cbSize = ui_->cbSize;
    Label2 = ui_->Label2;
    cbPenSize = ui_->cbPenSize;
    Label3 = ui_->Label3;
    cbPenColor = ui_->cbPenColor;
    Label4 = ui_->Label4;
    Panel3 = ui_->Panel3;
    Panel4 = ui_->Panel4;
    Image1 = ui_->Image1;
    btEditBack = ui_->btEditBack;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;

    cbSize->setCurrentIndex(1);
    cbPenSize->setCurrentIndex(1);
    editor::SetupColorCombo(*cbPenColor, editor::ColorComboKind::PadPen);
    cbPenColor->SetDrawItem(
        [this](editor::ColorCombo&, QPainter& painter, int index, const QRect& rect,
               bool selected) { cbPenColorDrawItem(painter, index, rect, selected); });
    // activated fires on a user's choice, even of the item already current, but not on
    // setCurrentIndex. Choosing the custom item again therefore reopens the colour dialog, and
    // resetting the index in the handler does not call it again.
    connect(cbPenColor, &QComboBox::activated, this, [this] { cbPenColorChange(); });
    connect(btEditBack, &QPushButton::clicked, this, [this] { btEditBackClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
TdlgvEzaSettings::~TdlgvEzaSettings() = default;

void TdlgvEzaSettings::FillFromSettings(const AnsiString& settings) {
    cbSize->setCurrentIndex(ItemOf(GetNameValue("Size", settings), "Small", "Large"));
    cbPenSize->setCurrentIndex(ItemOf(GetNameValue("PenSize", settings), "Fine", "Bold"));
    AnsiString penColor = GetNameValue("PenColor", settings);
    if (penColor.empty())
        penColor = "000000";
    editor::SetColorComboHex(*cbPenColor, penColor);
    // Remembered so that a cancelled colour dialog can return to this item.
    penColorIndex_ = cbPenColor->currentIndex();
    if (const auto picture = LoadPadPicture())
        ShowPreview(*picture);
    else
        Image1->clear();
    // The error_code overload does not throw; a path that cannot be examined just leaves the
    // button disabled.
    std::error_code ec;
    btEditBack->setEnabled(std::filesystem::is_regular_file(BackgroundLayoutPath(), ec));
}

// Inverse of FillFromSettings: only deviations from the defaults are written. Small with a normal
// black pen gives a Size entry alone, and the missing entries come back as item 1 and "000000".
AnsiString TdlgvEzaSettings::SettingsText() const {
    AnsiString text;
    if (cbSize->currentIndex() == 0)
        text = SetNameValue("Size", "Small", text);
    else if (cbSize->currentIndex() == 2)
        text = SetNameValue("Size", "Large", text);
    if (cbPenSize->currentIndex() == 0)
        text = SetNameValue("PenSize", "Fine", text);
    else if (cbPenSize->currentIndex() == 2)
        text = SetNameValue("PenSize", "Bold", text);
    if (cbPenColor->Hint() != "000000")
        text = SetNameValue("PenColor", cbPenColor->Hint(), text);
    return text;
}

// The box already shows the new item when this runs, so a refusal has to put the old index back.
// The hint and penColorIndex_ change together, after acceptance, which keeps the painted swatch
// and the saved text in step.
void TdlgvEzaSettings::cbPenColorChange() {
    bool accepted = false;
    const gfx::Color colour =
        GetPadColorComboColor(*cbPenColor, editor::HintColor(cbPenColor->Hint()), &accepted);
    if (!accepted) {
        // A cancelled colour dialog changes nothing.
        cbPenColor->setCurrentIndex(penColorIndex_);
        return;
    }
    cbPenColor->SetHint(ColorToHex(std::int32_t(colour)));
    penColorIndex_ = cbPenColor->currentIndex();
}

// Paints background, swatch and text in that order, as each lies over the one before. Standard
// items take the colour at their own index, so the box's items must stay in StdColors order; an
// index beyond the table gets black.
void TdlgvEzaSettings::cbPenColorDrawItem(QPainter& painter, int index, const QRect& rect,
                                          bool selected) {
    editor::FillColorItem(*cbPenColor, painter, rect, selected);
    gfx::Color colour = gfx::kBlack;
    if (IsCustomItem(*cbPenColor, index)) {
        if (cbPenColor->Hint().empty())
            cbPenColor->SetHint("000000");
        colour = editor::HintColor(cbPenColor->Hint());
    } else if (index >= 0 && index < int(StdColors.size())) {
        colour = StdColors[std::size_t(index)];
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(editor::ToQColor(colour));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the reduction by 1.
    painter.drawRect(editor::ColorSwatchRect(rect).adjusted(0, 0, -1, -1));
    editor::DrawColorItemText(*cbPenColor, painter, rect, selected, cbPenColor->ItemText(index));
}

void TdlgvEzaSettings::btEditBackClick() {
    gfx::Bitmap picture;
    std::string error;
    switch (EditPadBackground(picture, error)) {
    case BackgroundEdit::Saved:
        ShowPreview(picture);
        break;
    case BackgroundEdit::Failed:
        MsgBox(Utf8ToAnsi(error), AnsiString(), ui::MB_OK | ui::MB_ICONERROR);
        break;
    case BackgroundEdit::Cancelled:
        break;
    }
}

void TdlgvEzaSettings::ShowPreview(const gfx::Bitmap& picture) {
    // The target size is the label's minimum size, so the preview does not depend on how far the
    // window is stretched.
    const gfx::Bitmap preview =
        PadPicturePreview(picture, Image1->minimumWidth(), Image1->minimumHeight());
    Image1->setPixmap(QPixmap::fromImage(preview.Image()));
}

int PadColorComboIndexOf(gfx::Color colour, const editor::ColorCombo& box) {
    if (IndexOfStdColor(colour) >= 0)
        return editor::ColorComboIndexOf(colour, box);
    // 0xFFFFFFFF stands in for every non-standard colour, so that the lookup ends at the custom
    // item.
    return editor::ColorComboIndexOf(0xFFFFFFFF, box);
}

gfx::Color GetPadColorComboColor(editor::ColorCombo& box, gfx::Color defaultColour,
                                 bool* accepted) {
    if (!IsCustomItem(box, box.currentIndex())) {
        if (accepted)
            *accepted = true;
        return editor::GetColorComboColor(box, defaultColour);
    }
    ui::ColorRequest request;
    request.initial = defaultColour;
    request.fullOpen = true;
    // A negative result means the hint holds no usable colour; the dialog then starts from
    // defaultColour and gets no custom entry.
    const std::int32_t hinted = HexToColor(box.Hint());
    if (hinted >= 0) {
        request.initial = gfx::Color(hinted);
        request.customColors.push_back(editor::CustomColorEntry(gfx::Color(hinted)));
    }
    return editor::RunColorComboDialog(box, request, accepted);
}

} // namespace lm::pad
