/*
 * Builds the text of a barcode record and draws it as a linear code or a DataMatrix symbol.
 * DrawBarcodeObject gets the text from BarcodeText, which picks the source by render mode and then
 * adds check characters and leading zeros. It then draws into ctx.objectRect, which must be set
 * beforehand. Where the record has an opacity, the background is saved before drawing and blended
 * in afterwards. A text that cannot be encoded ends in a RenderValueError, while an empty text is
 * no error.
 */
#include "engine/render/RenderObjectsBarcode.h"

#include "engine/barcodes/DataMatrix.h"
#include "engine/barcodes/Plessey.h"
#include "engine/common/CheckDigits.h"
#include "engine/common/StringHelpers.h"
#include "engine/images/Opacity.h"
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/SpecialText.h"
#include "engine/render/RenderObjectsValues.h"
#include "engine/render/RendererPictures.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/CaseRules.h"
#include "platform/text/NumberText.h"

namespace lm {

namespace {

AnsiString UpperAsciiLetters(AnsiString text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A chk of "1" selects the Plessey CRC or the Luhn digit, depending on the symbology. Another
// whole number except 0 is handed to CheckDigitMod10 as its mode, and the rest adds nothing.
AnsiString CheckCharacters(const AnsiString& text, bool plessey, const AnsiString& chk) {
    if (chk == "1") {
        if (plessey) {
            AnsiString crc;
            GetPlesseyCrc(text, crc);
            return crc;
        }
        return LuhnCheckDigit(text);
    }
    std::int32_t mode = 0;
    if (chk != "0" && IsWholeNumberText(chk, mode) && mode != 0)
        return CheckDigitMod10(text, mode);
    return {};
}

// False when the text is not empty but no symbol could be drawn.
bool DrawDataMatrixObject(const RenderContext& ctx, const AnsiString& record, AnsiString text,
                          gfx::Canvas& canvas) {
    const gfx::Rect& r = ctx.objectRect;
    // An empty rectangle counts as drawn, so the caller raises no error for it.
    if (r.IsEmpty())
        return true;
    // The byte FF stands for a line break in the stored text and is encoded as CR LF.
    text = ReplaceAll("\xFF", "\r\n", text);
    int cols = 0;
    int rows = 0;
    // A numeric dxw makes dxh compulsory, and a bad dxh throws. Without dxw, the single value dxt
    // is passed in the place of the columns with rows left at 0; if that is missing too, both are
    // 0.
    if (const std::optional<int> w = ctx.WholeNumber("dxw", record)) {
        cols = *w;
        rows = ctx.RequiredWholeNumber("dxh", record);
    } else {
        cols = ctx.WholeNumber("dxt", record).value_or(0);
    }
    gfx::Bitmap symbol(r.Width(), r.Height());
    bool drawn = false;
    {
        // The inner block ends the raster canvas's life before the bitmap it draws on is stretched
        // to the target.
        gfx::RasterCanvas sc(symbol, ctx.dpiX);
        drawn = DrawDataMatrix(text, sc, cols, rows, 0, 0, r.Width(), r.Height()) == 0;
    }
    StretchGraphicFitted(r.Left, r.Top, r.Width(), r.Height(), false, AnsiString(), canvas, symbol);
    return drawn || text.empty();
}

} // namespace

AnsiString DigitsOnly(const AnsiString& text) {
    AnsiString out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// "datamatrix" also falls through to Code 39 here, so callers must ask IsDataMatrixKind first.
BarcodeKind BarcodeKindOf(const AnsiString& btp) {
    const AnsiString k = AsciiLower(btp);
    if (k == "ean128")
        return BarcodeEan128;
    if (k == "code128")
        return BarcodeCode128;
    if (k == "interleaved2of5")
        return BarcodeInterleaved2of5;
    if (k == "plessey")
        return BarcodePlessey;
    return BarcodeCode39;
}

AnsiString LinearBarcodeText(const AnsiString& text) {
    AnsiString t = UpperAsciiLetters(text);
    t = ReplaceFirst("\xC5", "A", t);
    t = ReplaceFirst("\xC4", "A", t);
    return ReplaceFirst("\xD6", "O", t);
}

bool IsDataMatrixKind(const AnsiString& btp) {
    return AsciiLower(btp) == "datamatrix";
}

AnsiString BarcodeText(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString btp = ctx.Value("btp", record);
    const AnsiString dat = ctx.Value("dat", record);
    AnsiString text;
    if (IsPreviewMode(ctx.mode)) {
        text = ctx.Value("tdt", record);
    } else if (IsSpecialText(dat)) {
        text = ExpandObjectSpecialText(dat);
    } else {
        const AnsiString name = ContainsText("[DB]", dat) ? TextBefore("[DB]", dat) : dat;
        // The field name is also passed as the third argument, and a result equal to it leaves the
        // text empty, so a field's name is not encoded as if it were data.
        const AnsiString value = LookupDataValue(name, &ctx.reading.cardDataList, name);
        if (value != name)
            text = value;
    }
    const bool dataMatrix = IsDataMatrixKind(btp);
    const BarcodeKind kind = BarcodeKindOf(btp);
    // Filtering comes before the check characters, so they are computed over the digits that get
    // encoded: "12-34" is checked as "1234".
    if (!dataMatrix && kind == BarcodeInterleaved2of5)
        text = DigitsOnly(text);
    // An empty text gets neither check characters nor padding; otherwise a missing field would
    // come out as a row of zeros.
    if (!text.empty()) {
        text +=
            CheckCharacters(text, !dataMatrix && kind == BarcodePlessey, ctx.Value("chk", record));
        // Padding follows the check characters, so the length includes them and the zeros do not
        // enter their calculation. With a length of 8, a text of 5 digits plus one check digit
        // gets two zeros in front. A longer text is not cut.
        const int length = DataFieldLength(dat);
        if (length >= 0 && static_cast<int>(text.size()) < length)
            text.insert(0, static_cast<std::size_t>(length) - text.size(), '0');
    }
    return text;
}

void DrawBarcodeObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas) {
    const AnsiString btp = ctx.Value("btp", record);
    const AnsiString ang = ctx.Value("ang", record);
    // An empty ang means no rotation, but any other value that is not a whole number throws here,
    // before anything is drawn.
    const int angle = ang.empty() ? 0 : ctx.RequiredWholeNumber("ang", record);
    AnsiString text = BarcodeText(ctx, record);
    const gfx::Rect r = ctx.objectRect;
    const AnsiString opa = ctx.Value("opa", record);
    // The pixels under the barcode must be saved before it covers them, as the blending below
    // needs them.
    if (!opa.empty())
        SaveBackground(canvas, r);
    bool drawn = true;
    if (IsDataMatrixKind(btp)) {
        // An empty text still goes to the DataMatrix routine, whereas a linear code with an empty
        // text draws nothing and counts as drawn.
        drawn = DrawDataMatrixObject(ctx, record, text, canvas);
    } else if (!text.empty()) {
        drawn = DrawBarcode(LinearBarcodeText(text), BarcodeKindOf(btp), r.Top, r.Left, r.Width(),
                            r.Height(), angle, canvas);
    }
    if (!opa.empty()) {
        // An opa that is not a whole number blends at 100 percent.
        AlphaBlendRectPercent(ctx.WholeNumber("opa", record).value_or(100), r, canvas, nullptr);
        FreeSavedBackground();
    }
    // Thrown only after the saved background is released, so a failed encoding does not leave it
    // held. The message gives the text's length, with check characters and zeros counted, and not
    // the text itself.
    if (!drawn)
        throw RenderValueError("the " + (btp.empty() ? AnsiString("barcode") : btp) + " text of " +
                               IntToStr(static_cast<int>(text.size())) +
                               " characters cannot be encoded in " + IntToStr(r.Width()) + " x " +
                               IntToStr(r.Height()) + " pixels");
}

} // namespace lm
