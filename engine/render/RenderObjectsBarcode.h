#pragma once
// Barcode records ("bam") of a layout: the text from the card data (or the sample text in
// preview), check digits and padding, linear codes and DataMatrix, with opacity.
#include "engine/barcodes/Barcode.h"
#include "engine/render/RenderContext.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Text with every character other than 0 to 9 removed.
AnsiString DigitsOnly(const AnsiString& text);

// The symbology named by btp (lower-cased): "ean128", "code128", "interleaved2of5",
// "plessey"; Code 39 for anything else. DataMatrix is told apart by IsDataMatrixKind.
BarcodeKind BarcodeKindOf(const AnsiString& btp);
bool IsDataMatrixKind(const AnsiString& btp);

// The text the barcode of Record encodes in ctx's mode: the sample text tdt in preview, else
// the expanded special text or the card data field named by dat (empty when the field is
// missing or holds its own name); for Interleaved 2 of 5 its digits only; then the check
// characters chk asks for and zeros in front up to the length after "[DB]".
AnsiString BarcodeText(const RenderContext& ctx, const AnsiString& record);

// The text a linear code draws: letters a to z upper-cased, then the first "\xC5" and the
// first "\xC4" made "A" and the first "\xD6" made "O" (later ones stay).
AnsiString LinearBarcodeText(const AnsiString& text);

// Draws the barcode of Record in ctx.objectRect on Canvas.
void DrawBarcodeObject(RenderContext& ctx, const AnsiString& record, gfx::Canvas& canvas);

} // namespace lm
