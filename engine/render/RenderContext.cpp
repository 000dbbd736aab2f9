/*
 * Turns record values into the numbers and pixel rectangles that drawing needs, and keeps track of
 * the one rendering in progress. Lookups go through Value, which applies the scale, before Number
 * or WholeNumber parses the text and PixelsX or PixelsY rounds it.
 */
#include "engine/render/RenderContext.h"

#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "engine/layout/LayoutReadingValues.h"
#include "platform/text/NumberText.h"
#include "platform/text/Rounding.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace lm {

namespace {

RenderContext* activeContext = nullptr;

// CurrentRecord returns a reference, so its empty result needs an object that outlives the call.
const AnsiString kNoRecord;

} // namespace

AnsiString RenderContext::Value(const AnsiString& key, const AnsiString& record) const {
    return GetLayoutValue(key, record, reading.scalePercent);
}

double RenderContext::Number(const AnsiString& key, const AnsiString& record) const {
    return StrToFloatAnySep(Value(key, record));
}

std::optional<int> RenderContext::WholeNumber(const AnsiString& key,
                                              const AnsiString& record) const {
    const AnsiString text = Value(key, record);
    std::int32_t n = 0;
    // The digit test decides the format before TryStrToInt runs, so a leading blank or plus sign
    // is refused here. A lone "-" passes it and is left to TryStrToInt.
    if (text.empty() || !std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (!TryStrToInt(text, n))
        return std::nullopt;
    return n;
}

int RenderContext::RequiredWholeNumber(const AnsiString& key, const AnsiString& record) const {
    const std::optional<int> n = WholeNumber(key, record);
    if (!n)
        throw RenderValueError("'" + Value(key, record) + "' is not a valid integer value (" + key +
                               ")");
    return *n;
}

int RenderContext::PixelsX(double mm) const {
    return RoundToPixels(mm * pixelsPerMmX);
}

int RenderContext::PixelsY(double mm) const {
    return RoundToPixels(mm * pixelsPerMmY);
}

// Position and offset are rounded separately, which can differ from rounding their sum: at 96 dpi,
// 1.2 mm plus an offset of 1.2 mm gives 5 + 5 = 10, while 2.4 mm gives 9. Width and height do not
// depend on the position.
gfx::Rect RenderContext::ObjectRect(const AnsiString& record) const {
    const int top = PixelsY(Number("top", record)) + OffsetY();
    const int left = PixelsX(Number("lft", record)) + OffsetX();
    const int width = PixelsX(Number("wid", record));
    const int height = PixelsY(Number("hei", record));
    return gfx::Rect::FromSize(left, top, width, height);
}

const AnsiString& RenderContext::CurrentRecord() const {
    if (lines == nullptr || recordIndex < 0 || recordIndex >= static_cast<int>(lines->size()))
        return kNoRecord;
    return (*lines)[static_cast<std::size_t>(recordIndex)];
}

bool RenderContext::FirstShowing(const AnsiString& text) {
    return shownMessages_.insert(text).second;
}

void RenderContext::InfoOnce(const AnsiString& text) {
    if (FirstShowing(text))
        ShowInfo(text);
}

void RenderContext::ProcessPendingEvents() const {
    ui::ProcessMessages();
}

RenderContext* ActiveRenderContext() {
    return activeContext;
}

ActiveRenderScope::ActiveRenderScope(RenderContext& ctx) : active_(activeContext == nullptr) {
    if (active_)
        activeContext = &ctx;
}

// Only the scope that set the pointer clears it; a refused inner scope leaves the outer rendering
// active.
ActiveRenderScope::~ActiveRenderScope() {
    if (active_)
        activeContext = nullptr;
}

} // namespace lm
