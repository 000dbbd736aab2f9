/*
 * Brings a control's picture, size or text into line with the object's stored record items.
 * Pictures come from a file or from the document's image store as bytes, and LoadImageBytes picks
 * the decoder by file extension for both. Text fitting measures the label's font and then sets
 * bounds through the document. Barcode pictures are drawn from the stored text at the control's
 * current size, so stored text and bounds must be in place before RenderBarcode is called.
 */
#include "editor/document/ObjectAppearance.h"

#include "editor/document/Measures.h"
#include "editor/document/RecordItems.h"
#include "engine/barcodes/Barcode.h"
#include "engine/barcodes/DataMatrix.h"
#include "engine/common/CheckDigits.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/BitmapOpsRotate.h"
#include "engine/images/ImageEffects.h"
#include "engine/images/MetafilePicture.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/render/RenderObjectsPictureFiles.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Rounding.h"

#include <QImage>

#include <algorithm>
#include <span>

namespace lm::editor {

namespace {

// Bitmaps drawn at an object's size are held to this many pixels a side.
constexpr int kMaxPictureSide = 16384;

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

AnsiString ExtOf(const AnsiString& name) {
    return AsciiLower(FileExtNoDot(name));
}

bool IsMetafileName(const AnsiString& name) {
    const AnsiString ext = ExtOf(name);
    return ext == "wmf" || ext == "emf";
}

void SetSize(LayoutDocument& doc, LayoutObject& object, int left, int top, int width, int height) {
    doc.SetControlBounds(object, left, top, width, height);
}

} // namespace

gfx::Bitmap VectorAsBitmap(const ui::VectorPicture& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (w <= 0 || h <= 0)
        return {};
    gfx::Bitmap bitmap(w, h);
    bitmap.Image().fill(Qt::white);
    bool drawn = false;
    {
        // The canvas has a block of its own so that it is gone before the bitmap is returned.
        gfx::RasterCanvas canvas(bitmap);
        drawn = picture.Draw(canvas, gfx::Rect{0, 0, w, h});
    }
    return drawn ? bitmap : gfx::Bitmap();
}

// Picks the decoder by the extension of the name, not by looking at the bytes. Exceptions from the
// decoders are caught here and become false, so callers need to test only the result.
bool LoadImageBytes(ui::ImageControl& image, const std::string& bytes, const AnsiString& name) {
    const AnsiString ext = ExtOf(name);
    try {
        if (ext == "jpg" || ext == "jpeg") {
            // Decoding goes into a local bitmap first. If it throws, the control still has its
            // earlier picture; LoadImageFile then clears it itself.
            gfx::Bitmap decoded = gfx::DecodeJpeg(Bytes(bytes));
            image.ClearPicture();
            image.SetBitmap(std::move(decoded));
            return true;
        }
        if (ext == "wmf" || ext == "emf") {
            // A metafile stays a vector picture in the control, which is why the rotating code
            // asks IsVector before touching the bitmap.
            std::shared_ptr<const ui::VectorPicture> picture = ReadMetafilePicture(bytes);
            if (!picture)
                return false;
            image.SetVector(std::move(picture));
            return true;
        }
        if (ext == "bmp") {
            image.SetBitmap(gfx::ReadBmp(Bytes(bytes)));
            return true;
        }
        if (ext == "ico") {
            gfx::Picture icon;
            icon.LoadFromBytes({bytes.begin(), bytes.end()}, name);
            return AssignPictureToImage(icon, image);
        }
    } catch (const std::exception&) {
    }
    return false;
}

// Reports a missing file to the user, but a file that exists and cannot be read or decoded gives a
// plain false without a message. LoadChosenPicture is the variant that reports both cases.
bool LoadImageFile(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& fileName) {
    const AnsiString absolute = ResolveRelativePath(fileName, doc.AppDir());
    const std::filesystem::path path = sys::NativePath(absolute);
    std::error_code ec;
    if (absolute.empty() || !std::filesystem::is_regular_file(path, ec)) {
        doc.ShowMessage(Translate("Could not find", "Kunde inte hitta") + " " + absolute);
        return false;
    }
    std::optional<std::string> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const std::exception&) {
    }
    if (!bytes)
        return false;
    if (!LoadImageBytes(image, *bytes, absolute)) {
        const AnsiString ext = ExtOf(absolute);
        // LoadImageBytes leaves the old picture when a JPEG fails to decode, so it is emptied
        // here; otherwise the control would go on showing a picture that does not belong to the
        // file.
        if (ext == "jpg" || ext == "jpeg")
            image.ClearPicture();
        return false;
    }
    return true;
}

// Skips the existence test of LoadImageFile: any failure to read the bytes counts as not found,
// and any failure to make a picture of them counts as not opened.
bool LoadChosenPicture(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& fileName) {
    const AnsiString absolute = ResolveRelativePath(fileName, doc.AppDir());
    std::optional<std::string> bytes;
    try {
        bytes = ReadFileBytes(sys::NativePath(absolute));
    } catch (const std::exception&) {
    }
    if (!bytes) {
        doc.ShowMessage(Translate("Could not find", "Kunde inte hitta") + " " + absolute);
        return false;
    }
    // HasPicture is asked as well, so that a load that reports success but leaves the control
    // empty is still refused.
    if (!LoadImageBytes(image, *bytes, absolute) || !image.HasPicture()) {
        doc.ShowMessage(Translate("Could not open", "Kunde inte \xF6ppna") + " " + absolute);
        return false;
    }
    return true;
}

// The result tells whether the store has the name, not whether the picture could be drawn.
// ReadFixedImage relies on this: a stored but unreadable picture gives one message and true, and
// no file of the same name is looked for.
bool LoadImageFromStore(LayoutDocument& doc, ui::ImageControl& image, const AnsiString& name) {
    if (!doc.Store().LoadFromImageStore(name))
        return false;
    const std::string& bytes = doc.Store().ImageStream();
    const AnsiString ext = ExtOf(name);
    // An embedded picture of another kind is not drawn by the engine either.
    const bool embeddable =
        ext == "bmp" || ext == "wmf" || ext == "emf" || ext == "jpg" || ext == "jpeg";
    // An extension outside the list is not decoded and gives no message as long as it has bytes;
    // empty content is reported for any extension.
    if (bytes.empty() || (embeddable && !LoadImageBytes(image, bytes, name)))
        doc.ShowMessage(Translate("Could not open", "Kunde inte \xF6ppna") + " " + name);
    return true;
}

bool RenderMetafileImage(LayoutDocument& doc, LayoutObject& object) {
    auto* image = object.ControlAs<ui::ImageControl>();
    if (image == nullptr)
        return false;
    const AnsiString fln = object.StoredValue("fln");
    // A missing or non-numeric angle counts as 0.
    const int angle = DecimalInt(object.StoredValue("ang")).value_or(0);
    bool ok = false;
    // The store is asked first, and the file beside the host is read when the store does not have
    // the name. A file that cannot be read gives false and leaves the control's picture alone.
    if (doc.Store().LoadFromImageStore(fln)) {
        ok = LoadImageBytes(*image, doc.Store().ImageStream(), fln);
    } else {
        std::optional<std::string> bytes;
        try {
            bytes = ReadFileBytes(sys::NativePath(ResolveRelativePath(fln, doc.AppDir())));
        } catch (const std::exception&) {
        }
        ok = bytes && LoadImageBytes(*image, *bytes, fln);
    }
    // Turning works on pixels, so it applies when the loaded picture is a bitmap; a vector picture
    // is left as it was loaded.
    if (ok && angle != 0 && !image->IsVector()) {
        gfx::Bitmap bitmap = image->Bitmap();
        RotateBitmap(angle, bitmap);
        image->SetBitmap(std::move(bitmap));
    }
    return ok;
}

void FitImageToRatio(LayoutDocument& doc, LayoutObject& object) {
    auto* image = object.ControlAs<ui::ImageControl>();
    if (image == nullptr)
        return;
    // A missing rat counts as keeping the aspect, since only the text 0 switches it off. Dynamic
    // pictures of knd DB are left out and fill their box.
    const bool keeps =
        (object.Kind() == ObjectKind::FixedImage && object.StoredValue("rat") != "0") ||
        (object.Kind() == ObjectKind::DynamicImage && object.StoredValue("knd") != "DB" &&
         object.StoredValue("rat") != "0");
    const int pw = image->PictureWidth();
    const int ph = image->PictureHeight();
    if (keeps && pw > 0 && ph > 0 && image->Width() > 0 && image->Height() > 0) {
        int w = image->Width();
        int h = image->Height();
        // The side with more room is the one that shrinks. A 200 by 100 picture in a 100 by 100
        // control compares 1.0 for the height with 0.5 for the width, so the height becomes 100 x
        // 100 / 200 = 50 and the width stays 100.
        if (static_cast<double>(h) / ph >= static_cast<double>(w) / pw)
            h = RoundToInt(static_cast<double>(w) * ph / pw);
        else
            w = RoundToInt(static_cast<double>(h) * pw / ph);
        SetSize(doc, object, image->Left(), image->Top(), w, h);
    }
    if (object.Kind() == ObjectKind::FixedImage && IsMetafileName(object.StoredValue("fln")))
        RenderMetafileImage(doc, object);
}

// The result is negative because a negative font height means the character height, not the cell
// height. 12 points at zoom 2 give 12 x 96 / 72 x 2 = 32, returned as -32.
int TextFontHeight(double points, double zoom) {
    return -RoundToInt(points * 96.0 / 72.0 * (zoom > 0 ? zoom : 1.0));
}

// Lets a throwaway auto-sizing label with the same font and an empty caption work out its own
// height, so the object's label is not disturbed. The extra pixel is part of the height the
// fitting methods use. An object without a text label gives 0.
int TextLineHeight(const LayoutObject& object) {
    const auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr)
        return 0;
    TjuRotateLabel probe;
    probe.SetAutoSize(true);
    probe.SetFont(label->Font());
    probe.SetCaption("");
    return probe.Height() + 1;
}

namespace {

int CaptionTextHeight(const TjuRotateLabel& label) {
    // The one-pixel image exists just to have a canvas whose font can be measured; nothing is
    // drawn on it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = label.Font();
    // An empty caption is measured as one space, so that an empty text still has the height of a
    // line.
    return canvas.TextHeight(label.Caption().empty() ? AnsiString(" ") : label.Caption());
}

int CaptionTextWidth(const TjuRotateLabel& label) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    gfx::RasterCanvas canvas(scratch);
    canvas.Font() = label.Font();
    return canvas.TextWidth(label.Caption());
}

// Handles word-wrapped labels for both auto-size methods. True means the label wraps and the
// caller must stop, even when no size changed. The height can grow here but is not reduced, so a
// box the user made taller stays as it is.
bool FitWrapped(LayoutDocument& doc, LayoutObject& object, TjuRotateLabel& label) {
    if (!label.WordWrap())
        return false;
    // Lines are counted from the CR LF breaks in the caption, turned into tabs for CountTabItems.
    // The lower limit of 1 keeps room for an empty caption.
    const int lines = std::max(1, CountTabItems(ReplaceAll("\r\n", "\t", label.Caption())));
    const int needed = CaptionTextHeight(label) * lines;
    if (needed > label.Height())
        SetSize(doc, object, label.Left(), label.Top(), label.Width(), needed);
    return true;
}

} // namespace

// Sets the side across the text to the line height and keeps the left top corner. At 90 and 270
// degrees the text runs vertically, so that side is the width. AutoSizeText does the same but
// holds the edge that belongs to the angle.
void AutoSizeCurrentText(LayoutDocument& doc, LayoutObject& object) {
    auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr || FitWrapped(doc, object, *label))
        return;
    const int h = TextLineHeight(object);
    if (label->Angle() == ang90 || label->Angle() == ang270)
        SetSize(doc, object, label->Left(), label->Top(), h, label->Height());
    else
        SetSize(doc, object, label->Left(), label->Top(), label->Width(), h);
}

void AutoSizeText(LayoutDocument& doc, LayoutObject& object) {
    auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr || FitWrapped(doc, object, *label))
        return;
    const int h = TextLineHeight(object);
    const int l = label->Left();
    const int t = label->Top();
    const int w = label->Width();
    const int ht = label->Height();
    switch (label->Angle()) {
    case ang0:
        if (h != ht)
            SetSize(doc, object, l, t, w, h);
        break;
    case ang90:
        // Holds the right edge: with left 100, width 20 and line height 24 the left edge moves to
        // 96, and 96 + 24 is still 120.
        if (h != w)
            SetSize(doc, object, l - (h - w), t, h, ht);
        break;
    case ang180:
        // Holds the bottom edge, because the text is upside down and its top lies there.
        if (h != ht)
            SetSize(doc, object, l, t - (h - ht), w, h);
        break;
    case ang270:
        if (h != w)
            SetSize(doc, object, l, t, h, ht);
        break;
    }
}

// Widens the side along the text until the caption fits, and does not narrow it. The edge where
// the text begins stays: left at 0, top at 90, right at 180 and bottom at 270 degrees. Wrapped
// labels are skipped because they grow in height instead.
void GrowTextToWidth(LayoutDocument& doc, LayoutObject& object) {
    auto* label = object.ControlAs<TjuRotateLabel>();
    if (label == nullptr || label->WordWrap())
        return;
    const int w = CaptionTextWidth(*label);
    const int l = label->Left();
    const int t = label->Top();
    const int wd = label->Width();
    const int ht = label->Height();
    switch (label->Angle()) {
    case ang0:
        if (w > wd)
            SetSize(doc, object, l, t, w, ht);
        break;
    case ang90:
        if (w > ht)
            SetSize(doc, object, l, t, wd, w);
        break;
    case ang180:
        if (w > wd)
            SetSize(doc, object, l - (w - wd), t, w, ht);
        break;
    case ang270:
        if (w > ht)
            SetSize(doc, object, l, t - (w - ht), wd, w);
        break;
    }
}

int BarcodePadLength(const AnsiString& dat) {
    const std::size_t db = dat.find("[DB]");
    if (db == AnsiString::npos)
        return -1;
    AnsiString rest = dat.substr(db + 4);
    // Nothing but the closing brace after the marker means no count was given, which is different
    // from a count of 0.
    if (rest.empty() || rest == "}")
        return -1;
    // For {Nr[DB]8} the rest is 8} and the cut leaves 8. Without a closing brace find returns npos
    // and the whole rest is taken.
    rest = rest.substr(0, rest.find('}'));
    std::optional<int> n = DecimalInt(rest);
    if (!n || *n > 255)
        return -1;
    return *n;
}

// The check digit is added before the zeros, so the padding does not enter its calculation and the
// pad length includes the digit. Three digits of test data plus one check digit, padded to 8, get
// four zeros in front.
AnsiString BarcodeDrawText(const AnsiString& stored) {
    AnsiString text = GetTabValue("tdt", stored);
    const AnsiString chk = GetTabValue("chk", stored);
    // A chk of 1 selects the Luhn digit; another non-zero number is passed on as the mode of
    // CheckDigitMod10. A missing, zero or non-numeric chk adds nothing.
    if (chk == "1") {
        text += LuhnCheckDigit(text);
    } else if (std::optional<int> mode = DecimalInt(chk); mode && *mode != 0) {
        text += CheckDigitMod10(text, *mode);
    }
    const int n = BarcodePadLength(GetTabValue("dat", stored));
    // The size is cast to int because n can be -1; compared as an unsigned value, -1 would count
    // as a huge length.
    if (n > static_cast<int>(text.size()))
        text.insert(0, static_cast<std::size_t>(n) - text.size(), '0');
    return text;
}

void RenderBarcode(LayoutObject& object) {
    auto* image = object.ControlAs<ui::ImageControl>();
    if (image == nullptr)
        return;
    const AnsiString stored = object.StoredText();
    const AnsiString btp = AsciiLower(GetTabValue("btp", stored));
    // An absent or unknown btp is drawn as Code 39.
    int kind = BarcodeCode39;
    if (btp == "ean128")
        kind = BarcodeEan128;
    else if (btp == "code128")
        kind = BarcodeCode128;
    else if (btp == "interleaved2of5")
        kind = BarcodeInterleaved2of5;
    else if (btp == "plessey")
        kind = BarcodePlessey;
    else if (btp == "datamatrix")
        kind = 5;
    else if (btp == "barcodefile")
        kind = 9;
    const int angle = DecimalInt(GetTabValue("ang", stored)).value_or(0);
    const AnsiString text = BarcodeDrawText(stored);
    // The limit keeps a strongly enlarged object from asking for an enormous bitmap. The control
    // stretches the smaller picture to its real size when its stretch is on.
    const int w = std::clamp(image->Width(), 0, kMaxPictureSide);
    const int h = std::clamp(image->Height(), 0, kMaxPictureSide);
    gfx::Bitmap bitmap;
    try {
        bitmap = gfx::Bitmap(w, h);
    } catch (const gfx::ImageError&) {
        // When the bitmap cannot be made the control is emptied, so no outdated code stays
        // visible.
        image->SetBitmap(gfx::Bitmap());
        return;
    }
    bitmap.Fill(gfx::kWhite);
    if (w > 0 && h > 0) {
        if (kind == 5) {
            int cols = 0;
            int rows = 0;
            // The row count is read only when dxw is a number; otherwise both stay 0 for
            // DrawDataMatrix. The stored angle is not passed to this branch.
            if (std::optional<int> c = DecimalInt(GetTabValue("dxw", stored))) {
                cols = *c;
                rows = DecimalInt(GetTabValue("dxh", stored)).value_or(0);
            }
            gfx::RasterCanvas canvas(bitmap);
            DrawDataMatrix(text, canvas, cols, rows, 0, 0, w, h);
        } else {
            DrawBarcodeToBitmap(text, kind, angle, bitmap);
        }
    }
    // The untreated copy of an earlier picture is stale now; the opacity is drawn again.
    DropImageCache(*image, false);
    image->SetBitmap(std::move(bitmap));
    ApplyImageEffects(*image, {}, true);
}

void RefreshCurrentBarcode(LayoutObject* object) {
    if (object == nullptr || object->Kind() != ObjectKind::BarcodeImage)
        return;
    // The pointer is used without a test because a BarcodeImage object is created with an
    // ImageControl, and ApplyLayoutRecord refuses a record whose control class differs.
    auto* image = object->ControlAs<ui::ImageControl>();
    if (image->PictureWidth() != image->Width() || image->PictureHeight() != image->Height())
        RenderBarcode(*object);
}

// The label test comes first and covers all text kinds. Kinds without a text of their own, such as
// shapes and dynamic pictures, give an empty text.
AnsiString GetObjectDataText(const LayoutObject& object) {
    if (const auto* label = object.ControlAs<TjuRotateLabel>())
        return label->Caption();
    if (object.Kind() == ObjectKind::FixedImage)
        return object.StoredValue("fln");
    if (object.Kind() == ObjectKind::BarcodeImage)
        return object.StoredValue("tdt");
    return {};
}

namespace {

AnsiString ToolHint(const char* hint) {
    return AnsiString("[ ") + hint + " ] ";
}

} // namespace

AnsiString GetObjectDescription(const LayoutDocument& doc, const LayoutObject& object) {
    const AnsiString stored = object.StoredText();
    switch (object.Kind()) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text: {
        const auto* label = object.ControlAs<TjuRotateLabel>();
        // The point size as the record holds it (fsp wins over fsz, as when reading): a 20 pt
        // font is "20", not the "20.01" that its rounded millimetres give back.
        const AnsiString size = HasItem(stored, "fsp") ? GetTabValue("fsp", stored)
                                : HasItem(stored, "fsz")
                                    ? MmTextToPointsText(GetTabValue("fsz", stored))
                                    : std::to_string(FontHeightToPoints(label->Font()));
        return ToolHint("Fast text") + label->Font().Name() + " " + size;
    }
    case ObjectKind::DataField: {
        const auto* box = object.ControlAs<ui::GraphicControl>();
        (void)box;
        return ToolHint("Data f\xE4lt") + "(" + GetTabValue("dat", stored) + ")";
    }
    case ObjectKind::FixedImage: {
        const auto* image = object.ControlAs<ui::ImageControl>();
        const int pw = image->PictureWidth();
        const int ph = image->PictureHeight();
        AnsiString r;
        if (GetTabValue("rat", stored) == "1")
            r += "Propotionel ";
        if (image->Transparent())
            r += "Transparent ";
        AnsiString text = ToolHint("Fast bild") + GetTabValue("fln", stored) + " (" +
                          std::to_string(pw) + "x" + std::to_string(ph) + ") ";
        if (pw > 0 && image->Width() > 0) {
            // The control's width is taken back to inches on the printed card, so the zoom does
            // not change the result. A 400 pixel wide control at zoom 1 is 100 mm or about 3.94
            // inches, and a picture 1181 pixels wide then shows as 300 dpi.
            const double inches = image->Width() / PixelsPerMm / doc.Zoom() / 25.4;
            text += "(" + std::to_string(RoundToInt(pw / inches)) + " dpi) ";
        }
        return text + r;
    }
    case ObjectKind::BarcodeImage: {
        AnsiString text = ToolHint("Streckkod");
        const std::pair<const char*, const char*> parts[] = {
            {"Type ", "btp"}, {"Field ", "dat"}, {"Value ", "tdt"}, {"Angle ", "ang"}};
        for (const auto& [label, key] : parts) {
            const AnsiString value = GetTabValue(key, stored);
            if (!value.empty())
                text += AnsiString(label) + value + "  ";
        }
        return text;
    }
    case ObjectKind::DynamicImage:
        return ToolHint("Dynamisk bild");
    case ObjectKind::Shape:
        return ToolHint("Figur");
    case ObjectKind::CardObject:
        return ToolHint("Kortobjekt") + (GetTabValue("bak", stored) == "1"
                                             ? Translate("Backside", "Baksida")
                                             : AnsiString());
    default:
        return {};
    }
}

} // namespace lm::editor
