/*
 * Turns layout records into objects with their controls, and makes new objects with default
 * content. ReadInto sends a record to the reader for its kind; a reader prepares a control through
 * Target, sets it up, rebuilds the stored item text and lets the document place it.
 * ReadLayoutObject makes a fresh object, while ApplyLayoutRecord runs the same readers on an
 * existing one. Header, list and background records change the document and the shared settings
 * and make no object. The header must be read before the list record, which uses its page size.
 */
#include "editor/document/ObjectFactory.h"

#include "editor/document/DataFieldBox.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/RecordItems.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/BitmapOpsRotate.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/SpecialText.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicImage.h"

#include <algorithm>

namespace lm::editor {

namespace {

constexpr gfx::Color clWindow = 0xFFFFFF;
constexpr gfx::Color kCardObjectGrey = gfx::RgbColor(128, 128, 128);
// A new shape has the platform shape's default size.
constexpr int kNewShapeSize = 65;

AnsiString Lower(const AnsiString& s) {
    return AsciiLower(s);
}

AnsiString V(const AnsiString& key, const AnsiString& record) {
    return GetTabValue(key, record);
}

// The lenient reading, for items that may be left out. Items read with StrictInt or StrictMm are
// the ones a record has to bring.
int IntOr(const AnsiString& text, int fallback) {
    return DecimalInt(text).value_or(fallback);
}

// The four measures, strictly.
MmGeometry ReadGeometry(const AnsiString& record) {
    MmGeometry g;
    // A missing or non-numeric measure throws MeasureError out of the reader, so a record without
    // a valid place makes no object.
    g.left = StrictMm(V("lft", record));
    g.top = StrictMm(V("top", record));
    g.width = StrictMm(V("wid", record));
    g.height = StrictMm(V("hei", record));
    return g;
}

// Copies the four measures as text, so the stored items begin with the record's own digits and not
// with values rounded to pixels.
AnsiString GeometryItems(const AnsiString& record) {
    AnsiString s;
    for (const char* key : {"lft", "top", "wid", "hei"})
        AppendItem(s, key, V(key, record));
    return s;
}

bool IsSpecial(const AnsiString& text) {
    return IsSpecialText(text);
}

unsigned StyleOf(const AnsiString& fst) {
    // The values 1, 2 and 3 are the only ones with a meaning here; a missing or different text
    // gives a regular font.
    if (fst == "1")
        return gfx::FontBold;
    if (fst == "2")
        return gfx::FontItalic;
    if (fst == "3")
        return gfx::FontBold | gfx::FontItalic;
    return 0;
}

TjuAngle TextAngle(const AnsiString& ang) {
    // Only quarter turns are known for texts. Any other angle, or none, is shown level.
    if (ang == "90")
        return ang90;
    if (ang == "180")
        return ang180;
    if (ang == "270")
        return ang270;
    return ang0;
}

// Creates the object for a new control or finds the re-applied one.
struct Target {
    // Not owned: it points to the caller's object when a record is applied again, and stays null
    // when a new object is to be made.
    LayoutObject* existing = nullptr;
    std::unique_ptr<LayoutObject> created;
    // Valid only after Prepare has run when there is no existing object, since created is empty
    // until then.
    LayoutObject& Object() { return existing != nullptr ? *existing : *created; }
};

// For an existing object only the kind changes and the control is kept, so the result is null if
// the control has another class. ApplyLayoutRecord rules that out with SameControlClass before any
// reader gets here.
template <class T> T* Prepare(Target& target, ObjectKind kind) {
    if (target.existing != nullptr) {
        target.existing->SetKind(kind);
        return target.existing->ControlAs<T>();
    }
    target.created = std::make_unique<LayoutObject>(kind, std::make_unique<T>());
    return target.created->ControlAs<T>();
}

// --- texts ---
void ReadText(LayoutDocument& doc, Target& target, ObjectKind kind, const AnsiString& r) {
    // Fixed, data and plain texts all become objects of kind Text. The kind passed in matters
    // further down only, where a data text gets its caption.
    auto* label = Prepare<TjuRotateLabel>(target, ObjectKind::Text);
    LayoutObject& object = target.Object();
    const MmGeometry geometry = ReadGeometry(r);
    AnsiString stored = GeometryItems(r);
    label->SetLoading(true);
    label->SetAngle(TextAngle(V("ang", r)));
    label->SetAutoSize(false);
    const AnsiString ali = Lower(V("ali", r));
    label->SetAlignment(ali == "center"  ? taCenter
                        : ali == "right" ? taRightJustify
                                         : taLeftJustify);
    gfx::Font font = label->Font();
    font.SetColor(static_cast<gfx::Color>(IntOr(V("col", r), 0)));
    if (!V("fnm", r).empty())
        font.SetName(V("fnm", r));
    // Both sizes are stored whichever one the record has, and fsp wins when both are there. An fsp
    // of 12 is 16 pixels at zoom 1 and is stored with an fsz of 4.
    if (HasItem(r, "fsp")) {
        const AnsiString fsp = V("fsp", r);
        AppendItem(stored, "fsz", PixelsTextToMmText(PointsTextToPixels(fsp)));
        AppendItem(stored, "fsp", fsp);
        // The points are rounded to a whole number for the font, while the stored fsp keeps the
        // text of the record.
        font.SetHeight(TextFontHeight(RoundHalfEven(StrToFloatAnySep(fsp)), doc.Zoom()));
    } else {
        const AnsiString fsz = V("fsz", r);
        AppendItem(stored, "fsz", fsz);
        // Here the millimetres set the font directly: 4 mm at zoom 1 is 16 pixels, so the height
        // is -16 and the fsp stored next is 12.
        font.SetHeight(-MmTextToPixels(fsz, doc.Zoom()));
        AppendItem(stored, "fsp", PixelsTextToPoints(MmTextToPixelsText(fsz)));
    }
    font.SetStyle(StyleOf(V("fst", r)));
    label->SetFont(font);
    // Only the value 0 is carried over; any other prn is dropped from the stored text.
    if (V("prn", r) == "0")
        AppendItem(stored, "prn", "0");
    label->SetEnabled(V("ena", r) != "0");
    label->SetClipText(V("ctx", r) == "1");
    CopyItem(stored, "grp", r);
    CopyItem(stored, "dbl", r);
    label->SetExtraSpace(IntOr(V("fxs", r), 0));
    CopyItem(stored, "afs", r);
    label->SetOpacity(IntOr(V("opa", r), 100));
    const bool wrap = V("wwp", r) == "1";
    label->SetWordWrap(wrap);
    label->SetLayout(tlTop);
    // The vertical placement is looked at for wrapped texts only; others keep the top placement
    // set above.
    if (wrap) {
        const AnsiString val = Lower(V("val", r));
        if (val == "bottom")
            label->SetLayout(tlBottom);
        else if (val == "center")
            label->SetLayout(tlCenter);
    }
    // The order matters: a data text first gets its field's display name in braces, then special
    // text is converted, and line breaks are decoded last and for wrapped labels only.
    AnsiString caption = RecordDataOf(r);
    if (kind == ObjectKind::DataText)
        caption = "{" + doc.DataFields().DataFieldDisplayName(caption) + "}";
    if (IsSpecial(caption))
        caption = ConvertSpecialText(caption, doc.DataFields());
    if (wrap)
        caption = DecodeLineBreaks(caption);
    label->SetCaption(caption);
    label->SetTransparent(true);
    // The stored text is in place before the document sets the geometry, an order all the object
    // readers here keep.
    object.SetStoredText(stored);
    label->SetLoading(false);
    doc.SetGeometry(object, geometry);
    label->SetVisible(true);
}

// --- data-field box ---
void ReadDataField(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* box = Prepare<DataFieldBox>(target, ObjectKind::DataField);
    LayoutObject& object = target.Object();
    // Starts from the document's default font and not from the box's present one, so applying a
    // record again does not carry over a font name or style that the new record leaves out.
    gfx::Font font = doc.DefaultTextFont();
    AnsiString stored = GeometryItems(r);
    // With mul set to 1 the record decides the height; otherwise the box does, and hei is then not
    // needed as a valid number.
    const bool free = V("mul", r) == "1";
    MmGeometry geometry;
    geometry.left = StrictMm(V("lft", r));
    geometry.top = StrictMm(V("top", r));
    geometry.width = StrictMm(V("wid", r));
    box->SetColor(HasItem(r, "bcl") ? static_cast<gfx::Color>(StrictInt(V("bcl", r))) : clWindow);
    font.SetColor(static_cast<gfx::Color>(IntOr(V("col", r), 0)));
    if (HasItem(r, "fnm"))
        font.SetName(V("fnm", r));
    if (HasItem(r, "fsz")) {
        font.SetHeight(-MmTextToPixels(V("fsz", r), doc.Zoom()));
        // fsz was stored with the geometry items' neighbours
        AppendItem(stored, "fsz", V("fsz", r));
    }
    if (HasItem(r, "fst"))
        font.SetStyle(StyleOf(V("fst", r)));
    box->SetFont(font);
    if (V("prn", r) == "0")
        AppendItem(stored, "prn", "0");
    box->SetEnabled(V("ena", r) != "0");
    const bool caption = V("lon", r) == "1";
    // The caption text lfx is kept only together with lon, so switching the caption row off also
    // drops its text from the stored items.
    if (caption) {
        AppendItem(stored, "lon", "1");
        CopyItem(stored, "lfx", r);
    }
    if (free)
        AppendItem(stored, "mul", "1");
    const AnsiString dat = doc.DataFields().DataFieldDisplayName(RecordDataOf(r));
    AppendItem(stored, "dat", dat);
    box->SetCaptionRow(caption);
    box->SetCaptionText(caption ? V("lfx", r) : AnsiString());
    box->SetFreeHeight(free);
    box->SetDataText(dat);
    object.SetStoredText(stored);
    // NaturalHeight is asked for last because the font, caption row, free height and data text
    // have all been set by then. It is in pixels at the current zoom and is turned back into
    // millimetres for the geometry.
    geometry.height = free ? StrictMm(V("hei", r)) : PixelsToMm(box->NaturalHeight(), doc.Zoom());
    doc.SetGeometry(object, geometry);
    box->SetVisible(true);
}

// --- 2 of 5 ---
void ReadTwoOfFive(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* bar = Prepare<Tju2of5>(target, ObjectKind::Barcode2of5);
    LayoutObject& object = target.Object();
    const MmGeometry geometry = ReadGeometry(r);
    bar->SetLoading(true);
    const int digits = StrictInt(V("dig", r));
    // The digit count is held to 0 to 255 before the control gets it, and the text is cut to the
    // control's value below.
    bar->SetMaxSiffror(std::clamp(digits, 0, 255));
    // The bar widths are kept in millimetres beside the control, because the control holds them as
    // whole pixels and the exact value could not be regained from those.
    object.Bars().thickMm = StrictMm(V("tic", r));
    object.Bars().thinMm = StrictMm(V("tin", r));
    bar->SetThickBar(MmToPixels(object.Bars().thickMm, doc.Zoom()));
    bar->SetThinBar(MmToPixels(object.Bars().thinMm, doc.Zoom()));
    bar->SetCheck(V("chk", r) == "1");
    // Only the text 0 gives a horizontal code; any other angle, and a missing one, gives a
    // vertical one.
    bar->SetOrientation(V("ang", r) == "0" ? bcHorizontal : bcVertical);
    AnsiString text = RecordDataOf(r);
    // With dig at 4 the data 123456 is cut to 1234.
    if (static_cast<int>(text.size()) > bar->MaxSiffror())
        text.resize(static_cast<std::size_t>(bar->MaxSiffror()));
    bar->SetText(text);
    // This kind keeps no item text: its values live in the control, in Bars and in the geometry.
    // Clearing it also removes what an earlier record left on a re-applied object.
    object.SetStoredText({});
    doc.SetGeometry(object, geometry);
    bar->SetLoading(false);
    bar->SetVisible(true);
}

// --- barcode picture ---
void ReadBarcodeImage(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* image = Prepare<ui::ImageControl>(target, ObjectKind::BarcodeImage);
    LayoutObject& object = target.Object();
    image->SetStretch(true);
    const MmGeometry geometry = ReadGeometry(r);
    AnsiString stored = GeometryItems(r);
    for (const char* key : {"btp", "ang", "tdt", "chk", "prn", "opa"})
        CopyItem(stored, key, r);
    image->SetEnabled(V("ena", r) != "0");
    // The Data Matrix items are copied for that type alone, compared without regard to case, so
    // they do not linger on other barcode types.
    if (SameTextAscii(V("btp", r), "Datamatrix")) {
        for (const char* key : {"dxt", "dxw", "dxh"})
            CopyItem(stored, key, r);
    }
    AnsiString content = RecordDataOf(r);
    // Special text is converted with the document's fields. Other content that is not empty gets
    // braces around it, the form in which BarcodePadLength looks for the count before the closing
    // brace.
    if (IsSpecial(content))
        content = ConvertSpecialText(content, doc.DataFields());
    else if (!content.empty())
        content = "{" + content + "}";
    content = DecodeLineBreaks(content);
    if (!content.empty())
        AppendItem(stored, "dat", content);
    object.SetStoredText(stored);
    doc.SetGeometry(object, geometry);
    // Drawing comes after the stored text and the geometry, since RenderBarcode takes the content
    // from the one and the picture size from the other.
    RenderBarcode(object);
    image->SetVisible(true);
}

// These items are carried along unchanged so that they are not lost from the stored text. The last
// four keys include their equals sign, which belongs to the key.
void CopyPictureEffects(AnsiString& stored, const AnsiString& r) {
    for (const char* key : {"trp", "tpf", "tpt", "gry",
                            "ImFx=", "ImFxLineSpace=", "ImFxLineThreshold=", "ImFxLineColor="})
        CopyItem(stored, key, r);
}

// The item has to be present: a record without trp is opaque, while any trp value other than 0
// makes the picture transparent.
bool ShowsTransparent(const AnsiString& r) {
    return HasItem(r, "trp") && V("trp", r) != "0";
}

void RotatePicture(ui::ImageControl& image, int angle) {
    // Vector pictures and empty bitmaps are left alone. The rest is turned in a copy and then set
    // back.
    if (angle == 0 || image.IsVector() || image.Bitmap().Empty())
        return;
    gfx::Bitmap bitmap = image.Bitmap();
    RotateBitmap(angle, bitmap);
    image.SetBitmap(std::move(bitmap));
}

// --- fixed picture ---
void ReadFixedImage(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* image = Prepare<ui::ImageControl>(target, ObjectKind::FixedImage);
    LayoutObject& object = target.Object();
    image->SetStretch(true);
    const MmGeometry geometry = ReadGeometry(r);
    AnsiString stored = GeometryItems(r);
    const int angle = IntOr(V("ang", r), 0);
    AnsiString dat = RecordDataOf(r);
    bool loaded = false;
    // Only packed layouts look in the image store. When the store has the name, it is kept as it
    // stands in fln; otherwise the name is made absolute and the file is read, so fln then holds
    // the full path.
    if (doc.Header().FFileKind == FileKind::Packed)
        loaded = LoadImageFromStore(doc, *image, dat);
    if (!loaded) {
        dat = ResolveRelativePath(dat, doc.AppDir());
        // The result is not needed: an object whose file is missing is still made, keeping its
        // place and file name in the layout, and the user has been told about the missing file.
        LoadImageFile(doc, *image, dat);
    }
    AppendItem(stored, "rat", V("rat", r));
    // Written as a number even when the record has no angle, so the stored text has an ang item in
    // every case.
    AppendItem(stored, "ang", std::to_string(angle));
    AppendItem(stored, "fln", dat);
    CopyItem(stored, "prn", r);
    image->SetEnabled(V("ena", r) != "0");
    CopyItem(stored, "alp", r);
    CopyItem(stored, "opa", r);
    image->SetTransparent(ShowsTransparent(r));
    CopyPictureEffects(stored, r);
    object.SetStoredText(stored);
    RotatePicture(*image, angle);
    doc.SetGeometry(object, geometry);
    image->SetVisible(true);
}

const gfx::Bitmap& PlaceholderFor(LayoutDocument& doc, const AnsiString& knd) {
    PlaceholderPictures& p = doc.Placeholders();
    if (knd == "41")
        return p.ImP41;
    if (knd == "11")
        return p.ImP11;
    if (knd == "DB")
        return p.ImDb;
    // Any other or missing kind falls back to this picture, which CreateNewLayoutObject also uses.
    return p.ImP34;
}

// --- dynamic picture ---
void ReadDynamicImage(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* image = Prepare<ui::ImageControl>(target, ObjectKind::DynamicImage);
    LayoutObject& object = target.Object();
    image->SetStretch(true);
    const MmGeometry geometry = ReadGeometry(r);
    AnsiString stored = GeometryItems(r);
    for (const char* key : {"rat", "knd", "prn"})
        CopyItem(stored, key, r);
    image->SetEnabled(V("ena", r) != "0");
    const AnsiString knd = V("knd", r);
    // Setting the placeholder anew means the rotation below starts from an unturned picture, so
    // applying a record repeatedly does not add up the angles.
    image->SetBitmap(PlaceholderFor(doc, knd));
    int angle = 0;
    if (HasItem(r, "ang")) {
        CopyItem(stored, "ang", r);
        angle = IntOr(V("ang", r), 0);
    } else {
        AppendItem(stored, "ang", "0");
    }
    CopyItem(stored, "opa", r);
    image->SetTransparent(ShowsTransparent(r));
    CopyPictureEffects(stored, r);
    CopyItem(stored, "pos", r);
    // Only the DB kind takes its picture from data, so the data part of other kinds is not stored.
    if (knd == "DB") {
        AnsiString dat = RecordDataOf(r);
        if (IsSpecial(dat))
            dat = ConvertSpecialText(dat, doc.DataFields());
        else if (AsciiUpper(dat).find("[DB]") != AnsiString::npos)
            dat = "{" + doc.DataFields().DataFieldDisplayName(dat) + "}";
        if (!dat.empty())
            AppendItem(stored, "dat", dat);
    }
    object.SetStoredText(stored);
    RotatePicture(*image, angle);
    doc.SetGeometry(object, geometry);
    image->SetVisible(true);
}

gfx::Color ShapeColour(const AnsiString& text) {
    return static_cast<gfx::Color>(StrictInt(text));
}

// --- shape ---
void ReadShape(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* shape = Prepare<TExShape>(target, ObjectKind::Shape);
    LayoutObject& object = target.Object();
    const MmGeometry geometry = ReadGeometry(r);
    gfx::Brush brush = shape->Brush();
    const int bcl = StrictInt(V("bcl", r));
    // A colour of -1 means no fill here and no outline for pcl below. Both are read strictly, so a
    // shape record needs both as numbers.
    if (bcl == -1) {
        brush.SetStyle(gfx::BrushStyle::Clear);
    } else {
        brush.SetColor(ShapeColour(V("bcl", r)));
        brush.SetStyle(gfx::BrushStyle::Solid);
    }
    shape->SetBrush(brush);
    gfx::Pen pen = shape->Pen();
    const int pcl = StrictInt(V("pcl", r));
    if (pcl == -1) {
        pen.SetStyle(gfx::PenStyle::Clear);
    } else {
        pen.SetColor(ShapeColour(V("pcl", r)));
        pen.SetStyle(gfx::PenStyle::Solid);
    }
    // Without psz the pen is one pixel wide. When the item is there it has to be a number, because
    // MmTextToPixels throws on an empty text as well.
    pen.SetWidth(HasItem(r, "psz") ? MmTextToPixels(V("psz", r), doc.Zoom()) : 1);
    shape->SetPen(pen);
    static constexpr TShapeType kinds[] = {stRectangle, stEllipse,     stSquare,
                                           stCircle,    stRoundSquare, stRoundRect};
    const int knd = IntOr(V("knd", r), 0);
    // The number is an index into the table, so the order of the entries is part of the record
    // format: 3 gives a circle. A value outside 0 to 5 gives a rectangle.
    shape->SetShape(knd >= 0 && knd < 6 ? kinds[knd] : stRectangle);
    AnsiString stored = GeometryItems(r);
    AppendItem(stored, "psz", V("psz", r));
    shape->SetOpacity(IntOr(V("opa", r), 100));
    AppendItem(stored, "prn", V("prn", r));
    shape->SetEnabled(V("ena", r) != "0");
    object.SetStoredText(stored);
    doc.SetGeometry(object, geometry);
    shape->SetVisible(true);
}

// Shared by the reader and by CreateNewLayoutObject, so that read and new card objects look alike:
// a grey diagonal hatch.
void MakeCardObjectLook(TExShape& shape) {
    gfx::Brush brush;
    brush.SetColor(kCardObjectGrey);
    brush.SetStyle(gfx::BrushStyle::BDiagonal);
    shape.SetBrush(brush);
}

// --- card placeholder ---
void ReadCardObject(LayoutDocument& doc, Target& target, const AnsiString& r) {
    auto* shape = Prepare<TExShape>(target, ObjectKind::CardObject);
    LayoutObject& object = target.Object();
    const MmGeometry geometry = ReadGeometry(r);
    AnsiString stored = GeometryItems(r);
    // Two notations for the back side are accepted, and both are stored as bak, the item
    // GetObjectDescription looks at.
    if (V("tpe", r) == "b" || V("bak", r) == "1")
        AppendItem(stored, "bak", "1");
    CopyItem(stored, "ang", r);
    CopyItem(stored, "prn", r);
    shape->SetEnabled(V("ena", r) != "0");
    MakeCardObjectLook(*shape);
    object.SetStoredText(stored);
    doc.SetGeometry(object, geometry);
    shape->SetVisible(true);
}

// The measures are read leniently here, unlike those of real objects. The place is set before
// SetBackground is called with the new content.
void ReadBackgroundRecord(LayoutDocument& doc, const AnsiString& r) {
    doc.Header().FBackgroundInLayout = true;
    MmGeometry place;
    place.left = StrToFloatAnySep(V("lft", r));
    place.top = StrToFloatAnySep(V("top", r));
    place.width = StrToFloatAnySep(V("wid", r));
    place.height = StrToFloatAnySep(V("hei", r));
    doc.Background().place = place;
    doc.SetBackground(RecordDataOf(r));
}

// Reads into Target; false for records that make no object.
bool ReadInto(LayoutDocument& doc, Target& target, ObjectKind kind, const AnsiString& r) {
    switch (kind) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text:
        ReadText(doc, target, kind, r);
        return true;
    case ObjectKind::DataField:
        ReadDataField(doc, target, r);
        return true;
    case ObjectKind::Barcode2of5:
        ReadTwoOfFive(doc, target, r);
        return true;
    case ObjectKind::BarcodeImage:
        ReadBarcodeImage(doc, target, r);
        return true;
    case ObjectKind::FixedImage:
        // A background travels as a fixed picture record whose data begins with a prefix. It is
        // sorted out first, so that it changes the document instead of becoming a picture object.
        if (RecordDataOf(r).starts_with(BackgroundPrefix)) {
            ReadBackgroundRecord(doc, r);
            return false;
        }
        // A picture without a file name makes no object; IsPictureWithoutName is the matching test
        // by which a caller can tell this case from other records that give none.
        if (RecordDataOf(r).empty())
            return false;
        ReadFixedImage(doc, target, r);
        return true;
    case ObjectKind::DynamicImage:
        ReadDynamicImage(doc, target, r);
        return true;
    case ObjectKind::Shape:
        ReadShape(doc, target, r);
        return true;
    case ObjectKind::CardObject:
        ReadCardObject(doc, target, r);
        return true;
    case ObjectKind::ListObject:
        ReadListRecord(doc, r);
        return false;
    case ObjectKind::LayoutHeader:
        ReadLayoutHeader(doc, r);
        return false;
    }
    return false;
}

template <class T> bool ControlIs(const LayoutObject& object) {
    return object.ControlAs<T>() != nullptr;
}

bool SameControlClass(const LayoutObject& object, ObjectKind kind) {
    switch (kind) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text:
        return ControlIs<TjuRotateLabel>(object);
    case ObjectKind::DataField:
        return ControlIs<DataFieldBox>(object);
    case ObjectKind::Barcode2of5:
        return ControlIs<Tju2of5>(object);
    case ObjectKind::BarcodeImage:
    case ObjectKind::FixedImage:
    case ObjectKind::DynamicImage:
        return ControlIs<ui::ImageControl>(object);
    case ObjectKind::Shape:
    case ObjectKind::CardObject:
        return ControlIs<TExShape>(object);
    default:
        // List and header records touch no control, so they fit any object.
        return true;
    }
}

AnsiString PositiveMmOfSize(int pixels, double zoom) {
    return PixelsToMmText(pixels, zoom);
}

} // namespace

// The type is compared exactly, including case. An unknown type gives no kind, and the callers
// here then do nothing with the record.
std::optional<ObjectKind> KindOfRecordType(const AnsiString& typ) {
    static const std::pair<const char*, ObjectKind> table[] = {
        {"ftx", ObjectKind::FixedText},    {"dtx", ObjectKind::DataText},
        {"ctx", ObjectKind::Text},         {"fim", ObjectKind::FixedImage},
        {"csz", ObjectKind::LayoutHeader}, {"bar", ObjectKind::Barcode2of5},
        {"shp", ObjectKind::Shape},        {"crd", ObjectKind::CardObject},
        {"pho", ObjectKind::DynamicImage}, {"bam", ObjectKind::BarcodeImage},
        {"dfl", ObjectKind::DataField},    {"lob", ObjectKind::ListObject},
    };
    for (const auto& [name, kind] : table) {
        if (typ == name)
            return kind;
    }
    return std::nullopt;
}

bool IsPictureWithoutName(const AnsiString& record) {
    return RecordTypeOf(record) == "fim" && RecordDataOf(record).empty();
}

AnsiString NamelessPicturesMessage(const std::vector<std::size_t>& lines) {
    AnsiString text = Translate("Pictures without a file name were left out",
                                "Bilder utan filnamn togs inte med") +
                      ": " + Translate("line", "rad") + " ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    return text;
}

// A null result is not always a failure: header, list and background records have done their work
// on the document by then. Exceptions from the strict readers pass through, and the half-built
// object is freed with Target.
std::unique_ptr<LayoutObject> ReadLayoutObject(LayoutDocument& doc, const AnsiString& record) {
    std::optional<ObjectKind> kind = KindOfRecordType(RecordTypeOf(record));
    if (!kind)
        return nullptr;
    Target target;
    if (!ReadInto(doc, target, *kind, record))
        return nullptr;
    return std::move(target.created);
}

LayoutObject* CreateLayoutObject(LayoutDocument& doc, const AnsiString& record) {
    std::unique_ptr<LayoutObject> object = ReadLayoutObject(doc, record);
    if (!object)
        return nullptr;
    // The document takes over the object, and the returned pointer does not own it.
    return &doc.Add(std::move(object));
}

bool ApplyLayoutRecord(LayoutDocument& doc, LayoutObject& object, const AnsiString& record) {
    std::optional<ObjectKind> kind = KindOfRecordType(RecordTypeOf(record));
    if (!kind)
        return false;
    // Tested before the readers run, because Prepare changes the object's kind at once. A text
    // record can be applied to any text object, for instance, but not to a shape.
    if (!SameControlClass(object, *kind))
        return false;
    Target target;
    target.existing = &object;
    // The result is not looked at, so a record that makes no object also counts as applied and is
    // announced to the document.
    ReadInto(doc, target, *kind, record);
    doc.NotifyChanged(object);
    return true;
}

// Builds the control with default content, writes matching stored items and adds the object to the
// document. Apart from the fixed picture, new objects start hidden or with the visibility set by
// the caller's next step. Null comes back for kinds that have no control, when no picture file is
// chosen and when the file cannot be loaded.
LayoutObject* CreateNewLayoutObject(LayoutDocument& doc, ObjectKind kind) {
    const double zoom = doc.Zoom();
    // Reads the control's bounds at the moment of the call, so the bounds must be set before it
    // where the stored size is to match them.
    auto geometryText = [&](const ui::GraphicControl& c) {
        AnsiString s;
        AppendItem(s, "lft", PositiveMmOfSize(c.Left(), zoom));
        AppendItem(s, "top", PositiveMmOfSize(c.Top(), zoom));
        AppendItem(s, "wid", PositiveMmOfSize(c.Width(), zoom));
        AppendItem(s, "hei", PositiveMmOfSize(c.Height(), zoom));
        return s;
    };
    std::unique_ptr<LayoutObject> object;
    switch (kind) {
    case ObjectKind::FixedText:
    case ObjectKind::DataText:
    case ObjectKind::Text: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<TjuRotateLabel>());
        auto* label = object->ControlAs<TjuRotateLabel>();
        AnsiString stored = geometryText(*label);
        gfx::Font font = doc.DefaultTextFont();
        // The point size is taken before the height is scaled by the zoom, so the stored fsp does
        // not depend on the zoom at which the text was made.
        const int points = font.Size();
        font.SetHeight(TextFontHeight(points, zoom));
        label->SetFont(font);
        AppendItem(stored, "fsp", std::to_string(points));
        // Auto-size is on only while the caption is set, so that the label takes the size of its
        // text; after that the size is the document's to control.
        label->SetAutoSize(true);
        label->SetCaption(kind == ObjectKind::FixedText  ? "Fixed text"
                          : kind == ObjectKind::DataText ? "Data text[DB]"
                                                         : "Text");
        label->SetAutoSize(false);
        label->SetAngle(ang0);
        label->SetWordWrap(false);
        label->SetTransparent(true);
        label->SetVisible(false);
        object->SetStoredText(stored);
        LayoutObject& added = doc.Add(std::move(object));
        // The stored measures were taken before the caption gave the label its size, so the
        // geometry is brought up to date once the object is in the document.
        doc.SyncGeometry(added);
        AutoSizeCurrentText(doc, added);
        return &added;
    }
    case ObjectKind::DataField: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<DataFieldBox>());
        auto* box = object->ControlAs<DataFieldBox>();
        box->SetFont(doc.DefaultTextFont());
        box->SetCaptionRow(true);
        box->SetColor(clWindow);
        box->SetDataText("DataField[DB]");
        // The height is asked for after the font, caption row and data text are set, and the width
        // starts at 100 pixels whatever the zoom.
        box->SetBounds(0, 0, 100, box->NaturalHeight());
        AnsiString stored = geometryText(*box);
        AppendItem(stored, "lon", "1");
        AppendItem(stored, "dat", "DataField[DB]");
        object->SetStoredText(stored);
        box->SetVisible(false);
        break;
    }
    case ObjectKind::Barcode2of5: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<Tju2of5>());
        auto* bar = object->ControlAs<Tju2of5>();
        // The control's default bar widths are pixels. They are turned into millimetres at the
        // current zoom, so that later zoom changes have an exact length to start from.
        object->Bars().thickMm = PixelsToMm(bar->ThickBar(), zoom);
        object->Bars().thinMm = PixelsToMm(bar->ThinBar(), zoom);
        bar->SetText("00000000");
        bar->SetVisible(false);
        break;
    }
    case ObjectKind::FixedImage: {
        // A host without the file chooser counts as a cancelled choice, and nothing is added.
        AnsiString file = doc.Hooks().choosePictureFile ? doc.Hooks().choosePictureFile() : "";
        if (file.empty())
            return nullptr;
        object = std::make_unique<LayoutObject>(kind, std::make_unique<ui::ImageControl>());
        auto* image = object->ControlAs<ui::ImageControl>();
        image->SetStretch(true);
        if (!LoadChosenPicture(doc, *image, file))
            return nullptr;
        int w = image->PictureWidth();
        int h = image->PictureHeight();
        // If either side is larger than the card, both are set to the card less 16 pixels and
        // FitImageToRatio then restores the aspect. A 2000 by 1000 picture on a 340 by 216 card
        // becomes 324 by 200 and then 324 by 162.
        if (w > doc.CardWidthPixels() || h > doc.CardHeightPixels()) {
            w = std::max(1, doc.CardWidthPixels() - 16);
            h = std::max(1, doc.CardHeightPixels() - 16);
        }
        image->SetBounds(0, 0, w, h);
        AnsiString stored = geometryText(*image);
        stored = SetTabValueTab("rat", "1", stored);
        stored = SetTabValueTab("fln", file, stored);
        object->SetStoredText(stored);
        LayoutObject& added = doc.Add(std::move(object));
        doc.SyncGeometry(added);
        FitImageToRatio(doc, added);
        // Centred after the size is final. In the example above the picture lands at 8 from the
        // left and 27 from the top.
        const int left = (doc.CardWidthPixels() - image->Width()) / 2;
        const int top = (doc.CardHeightPixels() - image->Height()) / 2;
        doc.SetControlBounds(added, left, top, image->Width(), image->Height());
        image->SetVisible(true);
        return &added;
    }
    case ObjectKind::DynamicImage: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<ui::ImageControl>());
        auto* image = object->ControlAs<ui::ImageControl>();
        image->SetStretch(true);
        image->SetBitmap(doc.Placeholders().ImP34);
        image->SetBounds(0, 0, image->PictureWidth(), image->PictureHeight());
        image->SetVisible(false);
        object->SetStoredText(geometryText(*image));
        break;
    }
    case ObjectKind::Shape: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<TExShape>());
        auto* shape = object->ControlAs<TExShape>();
        gfx::Brush brush = shape->Brush();
        brush.SetStyle(gfx::BrushStyle::Clear);
        shape->SetBrush(brush);
        shape->SetBounds(0, 0, kNewShapeSize, kNewShapeSize);
        shape->SetVisible(false);
        AnsiString stored = geometryText(*shape);
        // The line width is stored in millimetres: a pen of one pixel at zoom 1 is a quarter of a
        // millimetre.
        AppendItem(stored, "psz", PixelsToMmText(shape->Pen().Width(), zoom));
        object->SetStoredText(stored);
        break;
    }
    case ObjectKind::BarcodeImage: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<ui::ImageControl>());
        auto* image = object->ControlAs<ui::ImageControl>();
        image->SetStretch(true);
        // 50 by 10 mm, which is 200 by 40 pixels at zoom 1.
        image->SetBounds(0, 0, MmToPixels(50, zoom), MmToPixels(10, zoom));
        AnsiString stored = geometryText(*image);
        AppendItem(stored, "btp", "code39");
        AppendItem(stored, "tdt", "00000000");
        AppendItem(stored, "dat", "");
        object->SetStoredText(stored);
        image->SetVisible(false);
        // Needs the bounds and the stored text set above, so it comes last.
        RenderBarcode(*object);
        break;
    }
    case ObjectKind::CardObject: {
        object = std::make_unique<LayoutObject>(kind, std::make_unique<TExShape>());
        auto* shape = object->ControlAs<TExShape>();
        MakeCardObjectLook(*shape);
        shape->SetBounds(0, 0, MmToPixels(100, zoom), MmToPixels(82, zoom));
        shape->SetVisible(false);
        object->SetStoredText(geometryText(*shape));
        break;
    }
    default:
        return nullptr;
    }
    // Common ending of the kinds that leave the switch with break; texts and fixed pictures add
    // themselves, because they adjust their size afterwards.
    LayoutObject& added = doc.Add(std::move(object));
    doc.SyncGeometry(added);
    return &added;
}

// Fills the shared list settings from a list record. The page size must already be there, since
// the right and bottom margins are what the page leaves beside the list.
void ReadListRecord(LayoutDocument& doc, const AnsiString& r) {
    ListLayoutSettings& list = ListLayout();
    const double zoom = doc.Zoom();
    list.ListMarginLeft = GetTabValueCI("lft", r);
    list.ListMarginTop = GetTabValueCI("top", r);
    const double wid = StrToFloatAnySep(V("wid", r));
    const double hei = StrToFloatAnySep(V("hei", r));
    // On a page 210 wide with a left margin of 20 and a list 180 wide, the right margin becomes
    // 10.
    list.ListMarginRight = FormatFloat("0.00", StrToFloatAnySep(list.ListPageWidth) -
                                                   (StrToFloatAnySep(list.ListMarginLeft) + wid));
    list.ListMarginBottom = FormatFloat("0.00", StrToFloatAnySep(list.ListPageHeight) -
                                                    (StrToFloatAnySep(list.ListMarginTop) + hei));
    const int left = MmToPixels(StrToFloatAnySep(list.ListMarginLeft), zoom);
    const int top = MmToPixels(StrToFloatAnySep(list.ListMarginTop), zoom);
    list.ListPrintRect =
        gfx::Rect{left, top, left + MmToPixels(wid, zoom), top + MmToPixels(hei, zoom)};
    list.ListBackColor =
        HasItem(r, "bcl") ? static_cast<gfx::Color>(IntOr(V("bcl", r), 0xFFFFFF)) : 0xFFFFFF;
    list.ListLineColor = static_cast<gfx::Color>(IntOr(V("pcl", r), 0));
    list.ListLineWidth = V("psz", r).empty() ? AnsiString("0,25") : V("psz", r);
    StrictMm(list.ListLineWidth); // the page's drawing takes it as a measure
    list.ListRowFont.SetColor(static_cast<gfx::Color>(IntOr(V("col", r), 0)));
    list.ListRowFont.SetName(V("fnm", r));
    list.ListRowFontSize = V("fsp", r);
    // The size comes from fsp, else from fsz, else it is 8 points. An fsz of 4 mm is 16 pixels at
    // zoom 1 and gives 12.
    if (list.ListRowFontSize.empty()) {
        const AnsiString fsz = V("fsz", r);
        list.ListRowFontSize = fsz.empty()
                                   ? AnsiString("8")
                                   : PixelsTextToPoints(std::to_string(MmTextToBasePixels(fsz)));
    }
    const AnsiString rowStyle = V("fst", r).empty() ? AnsiString("0") : V("fst", r);
    list.ListRowFont.SetStyle(StyleOf(rowStyle));
    // Heading items that are missing fall back to the row font, so the row's colour, name, size
    // and style have to be read before this point.
    list.ListHeadFont.SetColor(HasItem(r, "cco") ? static_cast<gfx::Color>(IntOr(V("cco", r), 0))
                                                 : list.ListRowFont.Color());
    list.ListHeadFont.SetName(V("cfn", r).empty() ? list.ListRowFont.Name() : V("cfn", r));
    list.ListHeadFontSize = V("cfp", r).empty() ? list.ListRowFontSize : V("cfp", r);
    list.ListHeadFont.SetStyle(StyleOf(!V("cft", r).empty() ? V("cft", r) : rowStyle));
    list.ListRowLines = V("ron", r) == "1";
    list.ListColumnLines = V("con", r) == "1";
    list.ListRowHeight = V("rhe", r);
    // Unlike the items around it, a missing row count keeps the present value.
    list.ListRowCount = IntOr(V("rco", r), list.ListRowCount);
    // Records separate the columns with semicolons, whereas the settings hold them with tabs.
    list.ListColumnFields = SemicolonsToTabs(V("cnm", r));
    list.ListColumnWidths = SemicolonsToTabs(V("cwd", r));
    doc.SetBackground("list");
}

// Reads the layout's own values and, depending on the layout type already set in the header, the
// list or label sheet settings. The type flags and the opening extension must therefore be known
// before the call.
void ReadLayoutHeader(LayoutDocument& doc, const AnsiString& r) {
    LayoutHeaderValues& h = doc.Header();
    h.HeaderRecord = r;
    const AnsiString wid = V("wid", r);
    const AnsiString hei = V("hei", r);
    // Called for the check alone: a bad width or height throws before the card size is changed.
    StrictMm(wid);
    StrictMm(hei);
    doc.SetCardSizeMm(wid, hei);
    h.FOrientation = IntOr(V("ori", r), 0);
    const AnsiString ext = AsciiLower(doc.OpeningExtension());
    // Only these two extensions carry a page template and a back side. For others both are
    // emptied, so that values from a layout opened earlier do not stay behind.
    if (ext == ".lma" || ext == ".lmb") {
        h.FPageTemplate = V("mal", r);
        h.FBackSide = V("bak", r);
    } else {
        h.FPageTemplate.clear();
        h.FBackSide.clear();
    }
    // A table name names a file beside the host: only a plain file name is taken.
    AnsiString table = V("tbl", r);
    if (table.find_first_of("/\\:") != AnsiString::npos)
        table = FileNameOf(table, true);
    // These two are directory names and not files, so they count as no table.
    if (table == "." || table == "..")
        table.clear();
    h.FDataTable = table;
    // Cleared here and set again by ReadBackgroundRecord, so the header has to be read before a
    // background record of the same layout.
    h.FBackgroundInLayout = false;
    doc.SetBackground(V("bgb", r));
    if (h.IsListLayout) {
        // ReadListRecord calculates its right and bottom margins from these two values.
        ListLayout().ListPageWidth = wid;
        ListLayout().ListPageHeight = hei;
        ListLayout().ListTable = h.FDataTable;
    }
    if (h.IsLabelLayout) {
        LabelSheetSettings& sheet = LabelSheet();
        const double zoom = doc.Zoom();
        sheet.LabelSheetWidth = wid;
        sheet.LabelSheetHeight = hei;
        sheet.LabelSheetTable = h.FDataTable;
        sheet.LabelColumns = StrictInt(GetTabValueCI("etk", r));
        sheet.LabelRows = StrictInt(GetTabValueCI("etr", r));
        sheet.LabelMarginLeft = GetTabValueCI("eml", r);
        sheet.LabelMarginTop = GetTabValueCI("emt", r);
        sheet.LabelMarginRight = GetTabValueCI("emr", r);
        sheet.LabelMarginBottom = GetTabValueCI("emb", r);
        // The sheet's drawing takes the margins as measures: a header that cannot be drawn is
        // not read.
        for (const AnsiString* margin : {&sheet.LabelMarginLeft, &sheet.LabelMarginTop,
                                         &sheet.LabelMarginRight, &sheet.LabelMarginBottom})
            StrictMm(*margin);
        const int left = MmToPixels(StrToFloatAnySep(sheet.LabelMarginLeft), zoom);
        const int top = MmToPixels(StrToFloatAnySep(sheet.LabelMarginTop), zoom);
        const double width = StrToFloatAnySep(wid) * PixelsPerMm * zoom;
        const double height = StrToFloatAnySep(hei) * PixelsPerMm * zoom;
        const double right = StrToFloatAnySep(sheet.LabelMarginRight) * PixelsPerMm * zoom;
        const double bottom = StrToFloatAnySep(sheet.LabelMarginBottom) * PixelsPerMm * zoom;
        // The pitch is the width between the margins divided by the columns. At zoom 1 a 210 mm
        // sheet without margins is 840 pixels, so 3 columns give 280. With no columns the pitch is
        // 0, which avoids a division by zero; rows work the same way.
        sheet.LabelPitchX =
            sheet.LabelColumns > 0 ? (width - (right + left)) / sheet.LabelColumns : 0;
        sheet.LabelPitchY = sheet.LabelRows > 0 ? (height - (bottom + top)) / sheet.LabelRows : 0;
        // The rectangle of the first cell, at the left top corner inside the margins. The pitches
        // stay unrounded in the settings, so rounding errors do not add up from cell to cell.
        sheet.LabelCellRect = gfx::Rect{left, top, RoundToInt(left + sheet.LabelPitchX),
                                        RoundToInt(top + sheet.LabelPitchY)};
        // Replaces the background taken from bgb above, since a label layout has the sheet as its
        // background.
        doc.SetBackground("etik");
    }
    // Fields supplied by the host take precedence over the table file. The table has to be loaded
    // before the stripe texts below, because their special text is converted with these fields.
    if (!doc.DataFields().fieldsSupplied) {
        std::optional<std::filesystem::path> tableFile =
            FindTableFile(sys::NativePath(doc.AppDir()), h.FDataTable);
        if (tableFile)
            doc.DataFields().LoadDataFieldTable(*tableFile);
    }
    MagStripeSettings& mag = MagStripe();
    mag.MagTrack1 = ConvertSpecialText(V("mt1", r), doc.DataFields());
    mag.MagTrack2 = ConvertSpecialText(V("mt2", r), doc.DataFields());
    mag.MagTrack3 = ConvertSpecialText(V("mt3", r), doc.DataFields());
    mag.ChipLayoutName = V("che", r);
}

} // namespace lm::editor
