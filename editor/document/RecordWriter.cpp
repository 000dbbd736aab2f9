#include "editor/document/RecordWriter.h"

#include "editor/document/DataFieldBox.h"
#include "editor/document/LayoutSettings.h"
#include "editor/document/Measures.h"
#include "editor/document/RecordItems.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/SpecialText.h"
#include "platform/text/CaseRules.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/GraphicImage.h"

namespace lm::editor {

namespace {

void Put(AnsiString& r, const char* key, const AnsiString& value) {
    AppendItem(r, key, value);
}

// The signed 32-bit value is written, so a colour with its top bit set appears as a negative
// number.
AnsiString Colour(gfx::Color c) {
    return std::to_string(static_cast<std::int32_t>(c));
}

// The object's own millimetres are used, so they must be in step with the control before a record
// is written. Without height the record has no hei item at all.
void PutGeometry(AnsiString& r, const LayoutObject& object, bool height = true) {
    const MmGeometry& g = object.Geometry();
    Put(r, "lft", MmText(g.left));
    Put(r, "top", MmText(g.top));
    Put(r, "wid", MmText(g.width));
    if (height)
        Put(r, "hei", MmText(g.height));
}

AnsiString Stored(const LayoutObject& object, const char* key) {
    return object.StoredValue(key);
}

// True when the whole caption is one bracketed reference, such as "{[Name]}". "{[A]} {[B]}" fails
// on its second opening brace and "{Name}" on the missing bracket.
bool IsSingleReference(const AnsiString& caption) {
    return caption.size() >= 3 && caption.front() == '{' && caption.back() == '}' &&
           caption.find('{', 1) == AnsiString::npos && caption[caption.size() - 2] == ']';
}

// Items such as prn, ena, ctx and opa are written only when they depart from the usual state. The
// dat item goes last and has no closing tab, so nothing can be appended after it without adding
// one.
AnsiString WriteText(const LayoutDocument& doc, const LayoutObject& object,
                     const TjuRotateLabel& label) {
    const ObjectKind kind = object.Kind();
    AnsiString r = "typ";
    r += kind == ObjectKind::DataText ? "dtx" : "ftx";
    r += '\t';
    PutGeometry(r, object);
    if (label.Alignment() == taRightJustify)
        Put(r, "ali", "right");
    else if (label.Alignment() == taCenter)
        Put(r, "ali", "center");
    // Angle() counts quarter turns and indexes this table directly, so it must lie in 0 to 3; 3
    // gives 270.
    static const char* angles[] = {"0", "90", "180", "270"};
    Put(r, "ang", angles[label.Angle()]);
    Put(r, "fnm", label.Font().Name());
    // The stored size leads and the other one is derived from it, with points taken first if both
    // are stored. The leading value is written back unchanged, so repeated saving cannot make it
    // drift through the pixel conversion.
    if (object.HasStoredValue("fsp")) {
        const AnsiString fsp = Stored(object, "fsp");
        Put(r, "fsz", PixelsTextToMmText(PointsTextToPixels(fsp)));
        Put(r, "fsp", fsp);
    } else {
        const AnsiString fsz = Stored(object, "fsz");
        Put(r, "fsz", fsz);
        Put(r, "fsp", PixelsTextToPoints(MmTextToPixelsText(fsz)));
    }
    Put(r, "fst", FontStyleCode(label.Font()));
    Put(r, "col", Colour(label.Font().Color()));
    if (Stored(object, "prn") == "0")
        Put(r, "prn", "0");
    if (!label.Enabled())
        Put(r, "ena", "0");
    if (label.ClipText())
        Put(r, "ctx", "1");
    if (kind == ObjectKind::Text && object.HasStoredValue("grp"))
        Put(r, "grp", Stored(object, "grp"));
    if (object.HasStoredValue("dbl"))
        Put(r, "dbl", Stored(object, "dbl"));
    if (object.HasStoredValue("afs"))
        Put(r, "afs", Stored(object, "afs"));
    Put(r, "fxs", std::to_string(label.ExtraSpace()));
    if (label.Opacity() < 100)
        Put(r, "opa", std::to_string(label.Opacity()));
    // Vertical alignment is written for wrapped text only, and a layout other than bottom or
    // centre leaves val out.
    if (label.WordWrap()) {
        Put(r, "wwp", "1");
        if (label.Layout() == tlBottom)
            Put(r, "val", "Bottom");
        else if (label.Layout() == tlCenter)
            Put(r, "val", "Center");
    }
    const AnsiString caption = label.Caption();
    // The caption of a data text is taken as the field name itself, so it needs no brace handling.
    if (kind == ObjectKind::DataText)
        return r + "dat" + doc.DataFields().DataFieldStoredName(caption);
    AnsiString content = caption;
    if (kind == ObjectKind::Text) {
        // A text that is nothing but one reference is saved as a data text: "{[Name]}" has 8
        // characters, substr(1, 6) gives "[Name]", and typ changes from ftx to dtx. The items
        // already written, grp among them, stay in the record.
        if (IsSingleReference(caption)) {
            r = SetTabValueTab("typ", "dtx", r);
            return r + "dat" +
                   doc.DataFields().DataFieldStoredName(caption.substr(1, caption.size() - 2));
        }
        if (caption.find('{') != AnsiString::npos)
            content = ToSpecialText(caption, doc.DataFields());
    }
    // A record has to stay on one line, so line breaks in the caption are encoded before it is
    // joined on.
    content = EncodeLineBreaks(content);
    return EnsureTrailingTab(r) + "dat" + content;
}

AnsiString WriteDataField(const LayoutDocument& doc, const LayoutObject& object,
                          const DataFieldBox& box) {
    AnsiString r = "typdfl\t";
    const bool free = Stored(object, "mul") == "1";
    PutGeometry(r, object, free);
    Put(r, "bcl", Colour(box.Color()));
    Put(r, "fnm", box.Font().Name());
    const double height = object.FieldFontAt100(box.Font().Height(), doc.Zoom());
    Put(r, "fsz", MmText((height < 0 ? -height : height) / PixelsPerMm));
    Put(r, "fst", FontStyleCode(box.Font()));
    Put(r, "col", Colour(box.Font().Color()));
    if (Stored(object, "prn") == "0")
        Put(r, "prn", "0");
    if (!box.Enabled())
        Put(r, "ena", "0");
    if (Stored(object, "lon") == "1") {
        Put(r, "lon", "1");
        if (object.HasStoredValue("lfx"))
            Put(r, "lfx", Stored(object, "lfx"));
    }
    if (free)
        Put(r, "mul", "1");
    return r + "dat" + doc.DataFields().DataFieldStoredName(Stored(object, "dat"));
}

// Bar widths come from the object's millimetres, not from the control. Every orientation other
// than horizontal is written as 90, and the text goes out as it stands, with no conversion of
// references or line breaks.
AnsiString WriteTwoOfFive(const LayoutObject& object, const Tju2of5& bar) {
    AnsiString r = "typbar\t";
    PutGeometry(r, object);
    Put(r, "dig", std::to_string(bar.MaxSiffror()));
    Put(r, "tic", MmText(object.Bars().thickMm));
    Put(r, "tin", MmText(object.Bars().thinMm));
    Put(r, "ang", bar.Orientation() != bcHorizontal ? "90" : "0");
    Put(r, "chk", bar.Check() ? "1" : "0");
    return r + "dat" + bar.Text();
}

// Apart from the geometry and the enabled state, the values come from the stored items, so a
// change must reach those items to be saved.
AnsiString WriteBarcodeImage(const LayoutDocument& doc, const LayoutObject& object) {
    AnsiString r = "typbam\t";
    PutGeometry(r, object);
    if (Stored(object, "prn") == "0")
        Put(r, "prn", "0");
    Put(r, "btp", Stored(object, "btp"));
    Put(r, "ang", Stored(object, "ang"));
    if (object.HasStoredValue("opa"))
        Put(r, "opa", Stored(object, "opa"));
    Put(r, "tdt", Stored(object, "tdt"));
    const AnsiString chk = Stored(object, "chk");
    // The item is left out when the stored value is "0", empty or not an integer: "5" is written,
    // "abc" is not.
    if (chk != "0" && DecimalInt(chk))
        Put(r, "chk", chk);
    if (!object.Control().Enabled())
        Put(r, "ena", "0");
    // These three items belong to this barcode type alone and are written even when the stored
    // value is empty.
    if (SameTextAscii(Stored(object, "btp"), "Datamatrix")) {
        for (const char* key : {"dxt", "dxw", "dxh"})
            Put(r, key, Stored(object, key));
    }
    return r + "dat" + ToSpecialText(EncodeLineBreaks(Stored(object, "dat")), doc.DataFields());
}

// The pen width in millimetres: the stored width while the pen still shows it at this zoom
// (a width above 0 that rounds to no pixel is drawn one pixel wide), else the pen's pixels.
AnsiString PenWidthMm(const LayoutDocument& doc, const LayoutObject& object, int pixels) {
    if (object.HasStoredValue("psz")) {
        const double mm = StrToFloatAnySep(object.StoredValue("psz"));
        const int rounded = MmToPixels(mm, doc.Zoom());
        if (pixels == rounded || pixels == MmToZoomedPixels(mm, doc.Zoom()) ||
            (pixels == 1 && rounded == 0 && mm > 0))
            return MmText(mm);
    }
    return PixelsToMmText(pixels, doc.Zoom());
}

// A shape has no dat item, so its record ends with a tab.
AnsiString WriteShape(const LayoutDocument& doc, const LayoutObject& object,
                      const TExShape& shape) {
    AnsiString r = "typshp\t";
    PutGeometry(r, object);
    // The value -1 marks a clear brush, and likewise a clear pen below; a colour still set on it
    // is not saved.
    Put(r, "bcl",
        shape.Brush().Style() == gfx::BrushStyle::Clear ? AnsiString("-1")
                                                        : Colour(shape.Brush().Color()));
    Put(r, "pcl",
        shape.Pen().Style() == gfx::PenStyle::Clear ? AnsiString("-1")
                                                    : Colour(shape.Pen().Color()));
    // The pen width follows the zoom; the stored millimetres are what it stands for.
    Put(r, "psz", PenWidthMm(doc, object, shape.Pen().Width()));
    if (shape.Opacity() < 100)
        Put(r, "opa", std::to_string(shape.Opacity()));
    const char* knd = "0";
    switch (shape.Shape()) {
    case stRectangle:
        knd = "0";
        break;
    case stEllipse:
        knd = "1";
        break;
    case stSquare:
        knd = "2";
        break;
    case stCircle:
        knd = "3";
        break;
    case stRoundSquare:
        knd = "4";
        break;
    case stRoundRect:
        knd = "5";
        break;
    }
    Put(r, "knd", knd);
    // Any stored value is written back here, not just "0" as for texts and pictures.
    if (!Stored(object, "prn").empty())
        Put(r, "prn", Stored(object, "prn"));
    if (!shape.Enabled())
        Put(r, "ena", "0");
    return r;
}

// A fixed picture ends with its file path, while a dynamic one carries the items that describe its
// source. CopyPropertyItem returns a new string and leaves its argument alone, so each result must
// be assigned back to r.
AnsiString WritePicture(const LayoutDocument& doc, const LayoutObject& object,
                        const ui::ImageControl& image) {
    const bool fixed = object.Kind() == ObjectKind::FixedImage;
    AnsiString r = fixed ? "typfim\t" : "typpho\t";
    PutGeometry(r, object);
    const AnsiString& s = object.StoredText();
    if (Stored(object, "prn") == "0")
        Put(r, "prn", "0");
    if (!image.Enabled())
        Put(r, "ena", "0");
    r = CopyPropertyItem("alp", s, r, false);
    r = CopyPropertyItem("opa", s, r, false);
    if (image.Transparent()) {
        // A transparent image without a stored trp gets 1. An opaque one gets no trp, tpf or tpt,
        // even if they are stored.
        Put(r, "trp", object.HasStoredValue("trp") ? Stored(object, "trp") : AnsiString("1"));
        r = CopyPropertyItem("tpf", s, r, false);
        r = CopyPropertyItem("tpt", s, r, false);
    }
    r = CopyPropertyItem("gry", s, r, false);
    for (const char* key : {"ImFx=", "ImFxLineSpace=", "ImFxLineThreshold=", "ImFxLineColor="})
        r = CopyPropertyItem(key, s, r, false);
    if (!fixed) {
        for (const char* key : {"rat", "knd", "prn", "ena", "ang", "pos"})
            r = CopyPropertyItem(key, s, r, false);
        // Among dynamic pictures only this kind writes dat. A value in a single pair of braces is
        // one field, so "{[Photo]}" is looked up as "[Photo]"; other text that is not empty goes
        // through ToSpecialText, which handles references mixed with plain text.
        if (Stored(object, "knd") == "DB") {
            AnsiString dat = Stored(object, "dat");
            if (dat.size() >= 2 && dat.front() == '{' && dat.back() == '}' &&
                dat.find('{', 1) == AnsiString::npos)
                dat = doc.DataFields().DataFieldStoredName(dat.substr(1, dat.size() - 2));
            else if (!dat.empty())
                dat = ToSpecialText(dat, doc.DataFields());
            r = SetTabValueTab("dat", dat, r);
        }
        return r;
    }
    // Forced, so that the item is present even when its value is empty.
    r = CopyPropertyItem("rat", s, r, true);
    r = CopyPropertyItem("ang", s, r, false);
    // The path is written relative to the application folder. If no path results, the whole record
    // is given up and BuildLayoutLines skips the object.
    const AnsiString dat = MakeRelativePath(Stored(object, "fln"), doc.AppDir());
    if (dat.empty())
        return {};
    return r + "dat" + dat;
}

} // namespace

// Bold is 1, italic 2 and both together 3. The whole style value is compared, so a combination
// with any other style bit gives 0.
AnsiString FontStyleCode(const gfx::Font& font) {
    const unsigned style = font.Style();
    if (style == gfx::FontBold)
        return "1";
    if (style == gfx::FontItalic)
        return "2";
    if (style == (gfx::FontBold | gfx::FontItalic))
        return "3";
    return "0";
}

// The label test comes first and looks at the control class alone, so an object with a
// TjuRotateLabel is written as text whatever its kind. An empty result stands for a kind without a
// record or a control that does not fit the kind.
AnsiString WriteObjectRecord(const LayoutDocument& doc, const LayoutObject& object) {
    if (const auto* label = object.ControlAs<TjuRotateLabel>())
        return WriteText(doc, object, *label);
    if (object.Kind() == ObjectKind::DataField) {
        if (const auto* box = object.ControlAs<DataFieldBox>())
            return WriteDataField(doc, object, *box);
        return {};
    }
    if (const auto* bar = object.ControlAs<Tju2of5>())
        return WriteTwoOfFive(object, *bar);
    switch (object.Kind()) {
    case ObjectKind::BarcodeImage:
        return WriteBarcodeImage(doc, object);
    case ObjectKind::Shape:
        if (const auto* shape = object.ControlAs<TExShape>())
            return WriteShape(doc, object, *shape);
        return {};
    case ObjectKind::CardObject:
        // The stored text is passed on whole, without picking out single items.
        return "typcrd\t" + object.StoredText();
    case ObjectKind::FixedImage:
    case ObjectKind::DynamicImage:
        if (const auto* image = object.ControlAs<ui::ImageControl>())
            return WritePicture(doc, object, *image);
        return {};
    default:
        return {};
    }
}

AnsiString WriteLayoutHeader(const LayoutDocument& doc, const AnsiString& ext) {
    const LayoutHeaderValues& h = doc.Header();
    AnsiString r = "typcsz\t";
    Put(r, "ver", h.FVersionText);
    Put(r, "wid", MmText(StrToFloatAnySep(h.CardWidthMm)));
    Put(r, "hei", MmText(StrToFloatAnySep(h.CardHeightMm)));
    if (h.FOrientation != 0)
        Put(r, "ori", std::to_string(h.FOrientation));
    const bool templates = ext == ".lma" || ext == ".lmb";
    if (templates && !h.FPageTemplate.empty())
        Put(r, "mal", h.FPageTemplate);
    if (templates && !h.FBackSide.empty())
        Put(r, "bak", h.FBackSide);
    if (!h.FDataTable.empty())
        Put(r, "tbl", h.FDataTable);
    const gfx::Bitmap& picture = const_cast<LayoutDocument&>(doc).Background().picture;
    if (!h.FBackgroundName.empty() && picture.Width() > 0 && picture.Height() > 0)
        Put(r, "bgb", h.FBackgroundName);
    // A layout saved as a label sheet carries the sheet's items, so that it opens again as one:
    // another kind gets the sheet's start values.
    if (h.IsLabelLayout || ext == ".lme") {
        const LabelSheetSettings defaults;
        const LabelSheetSettings& sheet = h.IsLabelLayout ? LabelSheet() : defaults;
        Put(r, "emt", sheet.LabelMarginTop);
        Put(r, "eml", sheet.LabelMarginLeft);
        Put(r, "emr", sheet.LabelMarginRight);
        Put(r, "emb", sheet.LabelMarginBottom);
        Put(r, "etk", std::to_string(sheet.LabelColumns));
        Put(r, "etr", std::to_string(sheet.LabelRows));
    }
    const MagStripeSettings& mag = MagStripe();
    const std::pair<const char*, const AnsiString*> tracks[] = {
        {"mt1", &mag.MagTrack1}, {"mt2", &mag.MagTrack2}, {"mt3", &mag.MagTrack3}};
    for (const auto& [key, text] : tracks) {
        if (!text->empty())
            Put(r, key, ToSpecialText(*text, doc.DataFields()));
    }
    if (!mag.ChipLayoutName.empty())
        Put(r, "che", mag.ChipLayoutName);
    return r;
}

AnsiString WriteListRecord(const LayoutDocument& doc) {
    return WriteListRecord(doc, ListLayout());
}

AnsiString WriteListRecord(const LayoutDocument& doc, const ListLayoutSettings& list) {
    const auto n = [](const AnsiString& s) { return StrToFloatAnySep(s); };
    AnsiString r = "typlob\t";
    Put(r, "lft", list.ListMarginLeft);
    Put(r, "top", list.ListMarginTop);
    Put(r, "wid",
        FormatFloat("0.00",
                    n(list.ListPageWidth) - n(list.ListMarginLeft) - n(list.ListMarginRight)));
    Put(r, "hei",
        FormatFloat("0.00",
                    n(list.ListPageHeight) - n(list.ListMarginTop) - n(list.ListMarginBottom)));
    Put(r, "bcl", Colour(list.ListBackColor));
    Put(r, "pcl", Colour(list.ListLineColor));
    Put(r, "psz", list.ListLineWidth);
    Put(r, "fnm", list.ListRowFont.Name());
    Put(r, "rhe", list.ListRowHeight);
    const int height = list.ListRowFont.Height();
    Put(r, "fsz", PixelsToMmText(height < 0 ? -height : height, doc.Zoom()));
    Put(r, "fsp", list.ListRowFontSize);
    Put(r, "fst", FontStyleCode(list.ListRowFont));
    Put(r, "col", Colour(list.ListRowFont.Color()));
    Put(r, "ron", list.ListRowLines ? "1" : "0");
    Put(r, "con", list.ListColumnLines ? "1" : "0");
    Put(r, "rco", std::to_string(list.ListRowCount));
    Put(r, "cco", Colour(list.ListHeadFont.Color()));
    Put(r, "cfn", list.ListHeadFont.Name());
    Put(r, "cfp", list.ListHeadFontSize);
    Put(r, "cft", FontStyleCode(list.ListHeadFont));
    Put(r, "cnm", TabsToSemicolons(list.ListColumnFields));
    Put(r, "cwd", TabsToSemicolons(list.ListColumnWidths));
    return r;
}

AnsiString WriteBackgroundRecord(const LayoutDocument& doc) {
    // The background image covers the card.
    AnsiString r = "typfim\t";
    Put(r, "lft", MmText(0));
    Put(r, "top", MmText(0));
    Put(r, "wid", MmText(StrToFloatAnySep(doc.Header().CardWidthMm)));
    Put(r, "hei", MmText(StrToFloatAnySep(doc.Header().CardHeightMm)));
    // The image name follows a fixed prefix, so a background called card ends the record with
    // datbgb_card.
    r += "prn0\ttrp0\trat0\tdatbgb_" + doc.Header().FBackgroundName;
    return r;
}

AnsiStringList BuildLayoutLines(LayoutDocument& doc, const AnsiString& ext) {
    doc.SyncAllGeometry();
    AnsiStringList lines;
    lines.reserve(static_cast<std::size_t>(doc.Count()) + 3);
    lines.push_back(WriteLayoutHeader(doc, ext));
    if (doc.Header().IsListLayout) {
        lines.push_back(WriteListRecord(doc));
    } else if (ext == ".lml") {
        // A list file: the list defaults on a page of the card's size, as it opens again.
        ListLayoutSettings list = DefaultListSettings();
        list.ListPageWidth = doc.Header().CardWidthMm;
        list.ListPageHeight = doc.Header().CardHeightMm;
        lines.push_back(WriteListRecord(doc, list));
    }
    if (doc.Header().FBackgroundInLayout)
        lines.push_back(WriteBackgroundRecord(doc));
    for (const auto& object : doc) {
        AnsiString record = WriteObjectRecord(doc, *object);
        if (!record.empty())
            lines.push_back(std::move(record));
    }
    return lines;
}

} // namespace lm::editor
