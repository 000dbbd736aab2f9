#pragma once
// Pins the point as decimal separator for one scope (other tests leave a comma behind).
#include "platform/text/Locale.h"

namespace lm::test {

struct PointSeparator {
    char before = DecimalSeparator();
    PointSeparator() { SetDecimalSeparator('.'); }
    ~PointSeparator() { SetDecimalSeparator(before); }
    PointSeparator(const PointSeparator&) = delete;
    PointSeparator& operator=(const PointSeparator&) = delete;
};

} // namespace lm::test
