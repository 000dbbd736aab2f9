/*
 * Turns the kinds of data on the clipboard into a string of three flags, asking the user only when
 * there is a real choice. ClipboardPasteFormats probes the data, and ChoosePasteFormats opens the
 * dialog for two or more kinds. Fill must run before Result, because it stores the kinds against
 * which Result checks the boxes.
 */
#include "editor/dialogs/dlgPasteSpec.h"

#include "editor/dialogs/DialogSizing.h"
#include "engine/images/MetafilePicture.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"
#include "platform/ui/UiService.h"
#include "ui_dlgPasteSpec.h"

#include <QImage>
#include <QMimeData>
#include <QPixmap>

namespace lm::editor {
namespace {

constexpr int kBoxWidth = 111;
constexpr int kBoxHeight = 27;
constexpr int kFrameWidth = 113;
constexpr int kFrameHeight = 29;

QImage MetafileSample(const QMimeData& data) {
    // EMF wins when the clipboard holds both metafile kinds.
    const QByteArray bytes =
        data.hasFormat(kEmfMimeType) ? data.data(kEmfMimeType) : data.data(kWmfMimeType);
    const auto picture = ReadMetafilePicture(bytes.toStdString());
    // An unreadable or empty picture becomes a null image, which ShowSample skips; the row then
    // stays enabled without a sample.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return {};
    QImage image(picture->Width(), picture->Height(), QImage::Format_RGB32);
    // A new QImage has undefined pixels and a metafile paints only what its records cover, so the
    // background is filled first.
    image.fill(Qt::white);
    gfx::RasterCanvas canvas(image);
    picture->Draw(canvas, gfx::Rect::FromSize(0, 0, picture->Width(), picture->Height()));
    return image;
}

} // namespace

PasteFormats ClipboardPasteFormats(const QMimeData* data) {
    PasteFormats formats;
    if (!data)
        return formats;
    formats.text = data->hasText();
    formats.metafile = data->hasFormat(kEmfMimeType) || data->hasFormat(kWmfMimeType);
    formats.bitmap = data->hasImage();
    return formats;
}

AnsiString PasteFlags(const PasteFormats& formats) {
    const auto flag = [](bool on) { return AnsiString(on ? "1\t" : "0\t"); };
    return flag(formats.text) + flag(formats.metafile) + flag(formats.bitmap);
}

QRect SampleRect(int width, int height) {
    if (width <= 0 || height <= 0)
        return {0, 0, kBoxWidth, kBoxHeight};
    // A picture wider in proportion than the box takes the full width: 200 x 20 gives height 11
    // (11.1 rounded) and top (29 - 2 - 11) / 2 = 8. Otherwise it takes the full height: 100 x 100
    // gives width 27 and left (113 - 2 - 27) / 2 = 42.
    if (double(width) / height > double(kBoxWidth) / kBoxHeight) {
        const int h = RoundToInt(double(height) * kBoxWidth / width);
        return {0, (kFrameHeight - 2 - h) / 2, kBoxWidth, h};
    }
    const int w = RoundToInt(double(width) * kBoxHeight / height);
    return {(kFrameWidth - 2 - w) / 2, 0, w, kBoxHeight};
}

TdlgPasteSpec::TdlgPasteSpec(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TdlgPasteSpec>()) {
    ui_->setupUi(this);
    ckTx = ui_->ckTx;
    ckMf = ui_->ckMf;
    ckBm = ui_->ckBm;
    laTx = ui_->laTx;
    laMf = ui_->laMf;
    laBm = ui_->laBm;
    lText = ui_->lText;
    imMf = ui_->imMf;
    imBm = ui_->imBm;
    btOK = ui_->btOK;
    btCancel = ui_->btCancel;
    FitMinimumToLayout(*this);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgPasteSpec::~TdlgPasteSpec() = default;

void TdlgPasteSpec::ShowSample(QLabel* sample, const QImage& picture) {
    if (picture.isNull())
        return;
    const QRect place = SampleRect(picture.width(), picture.height());
    // SampleRect counts from inside the frame's one-pixel border, hence the shift by 1.
    sample->setGeometry(place.translated(1, 1));
    sample->setPixmap(QPixmap::fromImage(picture));
}

void TdlgPasteSpec::Fill(const PasteFormats& present, const QMimeData* data) {
    present_ = present;
    const std::pair<QCheckBox*, QLabel*> rows[] = {{ckTx, laTx}, {ckMf, laMf}, {ckBm, laBm}};
    const bool on[] = {present.text, present.metafile, present.bitmap};
    for (int i = 0; i < 3; ++i) {
        rows[i].first->setEnabled(on[i]);
        rows[i].first->setChecked(on[i]);
        rows[i].second->setEnabled(on[i]);
    }
    if (!data)
        return;
    if (present.text)
        lText->setText(data->text());
    if (present.metafile)
        ShowSample(imMf, MetafileSample(*data));
    // The conversion drops an alpha channel; data that yields no image stays null and is skipped.
    if (present.bitmap)
        ShowSample(imBm,
                   qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB888));
}

// OK with no box checked gives three zero flags, which differs from the empty string of Cancel.
AnsiString TdlgPasteSpec::Result() const {
    PasteFormats chosen;
    chosen.text = present_.text && ckTx->isChecked();
    chosen.metafile = present_.metafile && ckMf->isChecked();
    chosen.bitmap = present_.bitmap && ckBm->isChecked();
    return PasteFlags(chosen);
}

AnsiString ChoosePasteFormats() {
    const QMimeData* data = ui::Ui().Clipboard();
    const PasteFormats present = ClipboardPasteFormats(data);
    if (present.Count() == 0)
        return {};
    if (present.Count() == 1)
        return PasteFlags(present);
    TdlgPasteSpec dialog;
    // The samples are taken before the modal loop starts, so data is not read again once the
    // clipboard may have changed.
    dialog.Fill(present, data);
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.Result();
}

} // namespace lm::editor
