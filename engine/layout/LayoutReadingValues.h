#pragma once
// Record values for drawing, with the render scale applied to positions, sizes and font
// heights.
#include "platform/text/AnsiString.h"

#include <stdexcept>

namespace lm {

class LayoutValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of Key (exact case, anchored at a TAB) in Record. The values of top, lft, wid,
// hei and fsz are multiplied by ScalePercent / 100 and written as general number text (an
// empty one gives "0"); one that is not a number throws LayoutValueError.
AnsiString GetLayoutValue(const AnsiString& key, const AnsiString& record, double scalePercent);
// The same with the scale of the rendering in progress.
AnsiString GetLayoutValue(const AnsiString& key, const AnsiString& record);

} // namespace lm
