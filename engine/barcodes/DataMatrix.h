#pragma once
// DataMatrix (ECC200) symbols behind the interface of the outside drawing library. Here the
// symbol is encoded by libdmtx and drawn with our canvas, so the "library" is this module
// itself: nothing is loaded at run time.
#include "engine/barcodes/DataMatrixSizes.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

// Full path of the module that draws DataMatrix symbols: this library's own file.
AnsiString FindDataMatrixDll();

// Draws the symbol of Text on Canvas at (X, Y), Width x Height pixels, the modules spread
// evenly over it (dark modules only). Cols and Rows give the module counts, 0 lets
// DataMatrixSymbolSize choose both (a Cols of 1 or 2 then picks the numeric or alphanumeric
// capacities); a Width or Height of 0 becomes the column or row count. 0 when drawn; -1 when
// nothing was drawn: a blank text, a size that is no ECC200 size, a text the size cannot hold,
// or a negative extent. Never throws.
int DrawDataMatrix(const AnsiString& text, gfx::Canvas& canvas, int cols, int rows, int x, int y,
                   int width, int height);

} // namespace lm
