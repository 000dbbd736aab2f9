#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/MeasureInput.h"

#include "editor/dialogs/dlgPreViewLayouts.h"
#include "engine/common/ControlHelpers.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/Translate.h"
#include "engine/images/ImageFilesLoad.h"
#include "engine/images/ImageFilesStretch.h"
#include "engine/render/Renderer.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Locale.h"
#include "platform/ui/UiService.h"

#include "ui_dlgCardSize.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <exception>
#include <filesystem>

namespace lm::editor {

namespace {

struct Preset {
    const char* width; // portrait, "." for the locale's separator
    const char* height;
};
// The order must match the items of cbSize, whose index selects the entry; kCustom is the index
// after the last preset.
constexpr Preset kPresets[] = {{"210.00", "297.00"}, {"50.00", "82.00"}, {"54.00", "85.50"}};
constexpr int kCustom = 3;

AnsiString Localised(const char* text) {
    return ReplaceChar('.', DecimalSeparator(), text);
}

// Gives sizes the same two-decimal form as the presets, since SetCardSizeEdits compares them as
// texts.
AnsiString TwoDecimals(const AnsiString& millimetres) {
    return FormatFloat("0.00", StrToFloatAnySep(millimetres));
}

// With the error code, a failed file query counts as "not there" instead of throwing.
bool FileExists(const AnsiString& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(sys::NativePath(path), ec);
}

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

const QColor kGrey(128, 128, 128);

void SetItems(QComboBox* combo, const AnsiStringList& items) {
    combo->clear();
    for (const AnsiString& item : items)
        combo->addItem(AnsiToQString(item));
}

AnsiString ComboText(const QComboBox* combo) {
    return QStringToAnsi(combo->currentText());
}

// Only an exact match, case included, selects an item. Otherwise an editable combo takes the text,
// and a fixed one keeps its current item.
void SetComboText(QComboBox* combo, const AnsiString& text) {
    const int index = combo->findText(AnsiToQString(text), Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(AnsiToQString(text));
}

} // namespace

TdlgCardSize::TdlgCardSize(QWidget* parent) : QDialog(parent), form_(new Ui::TdlgCardSize) {
    form_->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(form_->cbSize, &QComboBox::activated, this, [this] { cbSizeChange(); });
    connect(form_->rbPort, &QRadioButton::clicked, this, [this] { cbSizeChange(); });
    connect(form_->rbLand, &QRadioButton::clicked, this, [this] { cbSizeChange(); });
    connect(form_->cbMould, &QComboBox::currentTextChanged, this, [this] { cbMouldChange(); });
    connect(form_->cbBack, &QComboBox::currentTextChanged, this, [this] { cbMouldChange(); });
    connect(form_->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(form_->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(form_->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(form_->eBG, &QLineEdit::textChanged, this, [this] { eBGChange(); });
    connect(form_->btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(form_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// Defined here, where Ui::TdlgCardSize is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TdlgCardSize::~TdlgCardSize() = default;

void TdlgCardSize::FormCreate() {
    TranslateForm(this);
}

void TdlgCardSize::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Puts the preset's measures into the edits; SetCardSizeEdits has only selected the preset by
// then.
void TdlgCardSize::FormShow() {
    ApplyCardSizePreset();
    UpdateTemplatePreviews();
}

void TdlgCardSize::cbSizeChange() {
    ApplyCardSizePreset();
}

void TdlgCardSize::cbMouldChange() {
    UpdateTemplatePreviews();
}

// Locks the edits and fills them from the chosen preset, swapping the sides for landscape: the
// second preset gives 82.00 x 50.00. For a custom size the edits are opened and the orientation
// buttons locked instead.
void TdlgCardSize::ApplyCardSizePreset() {
    SetEditEnabled(form_->eWidth, false);
    SetEditEnabled(form_->eHeight, false);
    form_->rbPort->setEnabled(true);
    form_->rbLand->setEnabled(true);
    // With neither button checked the orientation would be undefined, so portrait is taken.
    if (!form_->rbPort->isChecked() && !form_->rbLand->isChecked())
        form_->rbPort->setChecked(true);
    const int index = form_->cbSize->currentIndex();
    if (index >= 0 && index < kCustom) {
        const Preset& p = kPresets[index];
        const bool portrait = form_->rbPort->isChecked();
        form_->eWidth->setText(AnsiToQString(Localised(portrait ? p.width : p.height)));
        form_->eHeight->setText(AnsiToQString(Localised(portrait ? p.height : p.width)));
        return;
    }
    // Reached for the custom item and also for no selection (-1). The edits keep their texts as a
    // starting point.
    SetEditEnabled(form_->eWidth, true);
    SetEditEnabled(form_->eHeight, true);
    form_->rbPort->setEnabled(false);
    form_->rbLand->setEnabled(false);
}

// Looks for a preset in both orientations. For example 54 x 85.5 becomes 54.00 x 85.50 and selects
// the third preset in portrait, while 85.5 x 54 selects it in landscape.
void TdlgCardSize::SetCardSizeEdits(const AnsiString& width, const AnsiString& height) {
    const AnsiString w = TwoDecimals(width);
    const AnsiString h = TwoDecimals(height);
    for (int index = 0; index < kCustom; ++index) {
        const Preset& p = kPresets[index];
        for (const bool portrait : {true, false}) {
            if (w == Localised(portrait ? p.width : p.height) &&
                h == Localised(portrait ? p.height : p.width)) {
                // The edits are not written here; ApplyCardSizePreset has to run afterwards to
                // show the measures.
                form_->cbSize->setCurrentIndex(index);
                (portrait ? form_->rbPort : form_->rbLand)->setChecked(true);
                return;
            }
        }
    }
    form_->eWidth->setText(AnsiToQString(w));
    form_->eHeight->setText(AnsiToQString(h));
    form_->cbSize->setCurrentIndex(kCustom);
}

// Redraws one preview when the combo's name differs from the one in shown. The comparison ignores
// case and looks at the name only, so a new folder alone does not cause a redraw. A name without a
// file turns grey and gets an empty picture in the window colour.
void TdlgCardSize::UpdatePreview(QComboBox* combo, QLabel* image, AnsiString& shown,
                                 const char* ext) {
    const AnsiString name = ComboText(combo);
    if (SameTextCI(name, shown))
        return;
    gfx::Bitmap bitmap(image->minimumWidth(), image->minimumHeight());
    const QColor face = palette().color(QPalette::Window);
    bitmap.Fill(gfx::RgbColor(face.red(), face.green(), face.blue()));
    const AnsiString file = layoutsFolder_ + name + ext;
    if (!name.empty() && FileExists(file)) {
        SetTextColor(combo, palette().color(QPalette::WindowText));
        try {
            // If this throws a std::exception, the dialog goes on with what the bitmap holds, and
            // the name still counts as shown.
            PreviewLayoutFile(sys::NativePath(file), bitmap);
        } catch (const std::exception&) {
        }
    } else {
        SetTextColor(combo, kGrey);
    }
    shown = name;
    image->setPixmap(QPixmap::fromImage(bitmap.Image()));
}

void TdlgCardSize::UpdateTemplatePreviews() {
    UpdatePreview(form_->cbMould, form_->imMall, templatePreview_, ".lmm");
    UpdatePreview(form_->cbBack, form_->imBak, backPreview_, ".lmc");
}

// The chosen file is reduced to its bare name, as the combos hold names without folder or
// extension. An empty result leaves the combo alone.
void TdlgCardSize::ChooseTemplate(QComboBox* combo, const char* mask) {
    const AnsiString file = ChooseLayoutFile(layoutsFolder_, mask, this);
    if (!file.empty())
        SetComboText(combo, StripExtension(FileNameOf(file, true)));
    UpdateTemplatePreviews();
}

void TdlgCardSize::SpeedButton1Click() {
    ChooseTemplate(form_->cbMould, "*.lmm");
}

void TdlgCardSize::SpeedButton2Click() {
    ChooseTemplate(form_->cbBack, "*.lmc");
}

// Scales the source into the label's minimum size, then cuts the bitmap down to the area used, so
// no empty border is shown. If nothing was used, the old picture stays.
void TdlgCardSize::ShowBackground(const gfx::Bitmap& source) {
    gfx::Bitmap bitmap(form_->ImBG->minimumWidth(), form_->ImBG->minimumHeight());
    QPoint used;
    StretchProportional(source, bitmap, false, used);
    if (used.x() == 0 && used.y() == 0)
        return;
    bitmap.SetSize(used.x(), used.y());
    form_->ImBG->setPixmap(QPixmap::fromImage(bitmap.Image()));
}

// A bitmap is scaled directly and an empty picture clears the preview. Other kinds are first
// painted on white at their own size, because ShowBackground needs pixels.
void TdlgCardSize::SetCardBackgroundPreview(const gfx::Picture& source) {
    const gfx::Bitmap* bitmap = source.AsBitmap();
    if (bitmap != nullptr && bitmap->Width() > 0) {
        ShowBackground(*bitmap);
        return;
    }
    if (source.Empty()) {
        form_->ImBG->clear();
        return;
    }
    QImage image(source.Width(), source.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    source.Draw(painter, QRectF(0, 0, image.width(), image.height()));
    // The painter must finish before the image it draws on is read.
    painter.end();
    ShowBackground(gfx::Bitmap::FromQImage(image));
}

void TdlgCardSize::SpeedButton3Click() {
    lm::ui::FileDialogRequest request;
    request.owner = this;
    request.filter = Translate("Pictures", "Bilder") + "|*.bmp;*.jpg;*.jpeg;*.ico;*.wmf;*.emf|" +
                     Translate("All files", "Alla filer") + "|*";
    // An existing background is offered again in its own folder; otherwise the start folder is
    // used.
    if (FileExists(backgroundPath_)) {
        request.initialDir = FolderOf(backgroundPath_, true);
        request.fileName = backgroundPath_;
    } else {
        request.initialDir = backgroundStartFolder_;
    }
    const AnsiString picked = lm::ui::Ui().ChooseOpenFile(request);
    if (picked.empty())
        return;
    // Must be set before the edit's text, because textChanged runs eBGChange, which reads this
    // path.
    backgroundPath_ = picked;
    form_->eBG->setText(AnsiToQString(FileNameOf(picked, true)));
    eBGChange(); // also when the name is the one shown already
}

void TdlgCardSize::eBGChange() {
    if (form_->eBG->text().isEmpty()) {
        form_->ImBG->clear();
        return;
    }
    // Without the file the name turns grey, but the picture shown before is left in place.
    if (!FileExists(backgroundPath_)) {
        SetTextColor(form_->eBG, kGrey);
        return;
    }
    SetTextColor(form_->eBG, palette().color(QPalette::WindowText));
    gfx::Picture picture;
    if (!LoadImageFromFile(picture, sys::NativePath(backgroundPath_)))
        return;
    if (const gfx::Bitmap* bitmap = picture.AsBitmap())
        ShowBackground(*bitmap);
}

void TdlgCardSize::Fill(const CardSizeValues& v) {
    form_->gbOther->setVisible(!v.hideTable);
    SetCardSizeEdits(v.width, v.height);
    form_->cbOrient->setCurrentIndex(v.orientation);
    layoutsFolder_ = v.layoutsFolder;
    if (v.hideTemplates) {
        form_->gbMall->hide();
        form_->gbBaksida->hide();
        // The short height, or what the groups left need at this font: never squeezed.
        const int height = std::max(kShortHeight, layout()->totalMinimumSize().height());
        setMinimumHeight(height);
        // Not shown yet, the form has no width of its own: the one it would open with.
        resize(sizeHint().expandedTo(minimumSize()).width(), height);
    }
    SetItems(form_->cbMould, v.templates);
    SetComboText(form_->cbMould, v.templateName);
    SetItems(form_->cbBack, v.backSides);
    SetComboText(form_->cbBack, v.backSide);
    if (!v.chipLayouts.empty())
        SetItems(form_->cbChipLayout, v.chipLayouts);
    SelectComboItem(form_->cbChipLayout, v.chipLayout, 0);
    form_->ckBGInLay->setChecked(v.backgroundInLayout);
    backgroundStartFolder_ = v.backgroundStartFolder;
    backgroundPath_ = v.backgroundPath;
    form_->eBG->setText(AnsiToQString(v.backgroundName));
    if (v.backgroundName.empty())
        form_->ImBG->clear();
    else if (v.backgroundPicture != nullptr)
        SetCardBackgroundPreview(*v.backgroundPicture);
    SetItems(form_->cbTable, v.tables);
    if (!v.table.empty())
        SetComboText(form_->cbTable, v.table);
    else if (form_->cbTable->count() > 0)
        form_->cbTable->setCurrentIndex(form_->cbTable->count() > 2 ? 1 : 0);
}

// Returns the sizes as typed, unchecked and unconverted. The background path comes from the
// member, as the edit shows only the file name.
void TdlgCardSize::CopyBack(CardSizeValues& v) const {
    v.width = QStringToAnsi(form_->eWidth->text());
    v.height = QStringToAnsi(form_->eHeight->text());
    v.orientation = form_->cbOrient->currentIndex();
    v.templateName = ComboText(form_->cbMould);
    v.backSide = ComboText(form_->cbBack);
    v.chipLayoutIndex = form_->cbChipLayout->currentIndex();
    v.chipLayout = ComboText(form_->cbChipLayout);
    v.table = ComboText(form_->cbTable);
    v.backgroundInLayout = form_->ckBGInLay->isChecked();
    v.backgroundPath = backgroundPath_;
    v.backgroundName = QStringToAnsi(form_->eBG->text());
}

AnsiString TdlgCardSize::InputError() const {
    return FirstMeasureError({{form_->eWidth}, {form_->eHeight}});
}

void TdlgCardSize::btOKClick() {
    if (CheckMeasureBoxes({{form_->eWidth}, {form_->eHeight}}))
        accept();
}

bool ExecuteCardSize(QWidget* owner, CardSizeValues& values) {
    TdlgCardSize dialog(owner);
    dialog.Fill(values);
    if (lm::ui::Ui().ExecModal(dialog) != QDialog::Accepted || !dialog.InputError().empty())
        return false;
    dialog.CopyBack(values);
    return true;
}

} // namespace lm::editor
