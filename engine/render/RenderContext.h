#pragma once
// The state of one rendering of a layout, shared by the renderer and the code that draws each
// kind of object. RenderLayoutFile / PreviewLayoutFile create one RenderContext for the time
// of the rendering; ActiveRenderContext() gives it while it runs. Renderings do not nest: a
// rendering requested while one runs is refused.
//
// Units: record values come in scaled millimetres (GetLayoutValue applies ScalePercent); the
// drawing code turns them into device pixels with pixelsPerMmX / pixelsPerMmY and rounds
// halves to even. The card offsets are millimetres, not scaled, multiplied by the same pixels
// per millimetre and added to every position.
#include "engine/layout/LayoutReadingState.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasTypes.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/GraphicImage.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace lm {

// Render modes given by the caller of RenderLayoutFile.
inline constexpr int kRenderModePrint = 2;        // -1 given to RenderLayoutFile means this
inline constexpr int kRenderModePrintAlt = 25;    // as kRenderModePrint
inline constexpr int kRenderModePreview = 4;      // everything drawn, references shown
inline constexpr int kRenderModePlaceholders = 1; // data looked up, placeholders drawn

// True for the print modes 2 and 25: objects with prn "0" are left out, data is looked up,
// special texts are expanded, card placeholders are not drawn.
constexpr bool IsPrintMode(int mode) {
    return mode == kRenderModePrint || mode == kRenderModePrintAlt;
}
// True in preview mode 4: data texts show their stored reference, barcodes their sample
// text, special texts stay unexpanded.
constexpr bool IsPreviewMode(int mode) {
    return mode == kRenderModePreview;
}

// A record value that the drawing of the record cannot use (a colour, kind or style that is
// not a number). DrawLayoutObject skips the record; LayoutValueError is treated the same.
// A record as it was placed on the target (for the geometry dump of the tools).
struct RenderedObject {
    int index = 0;
    AnsiString type;
    gfx::Rect rect;
};

class RenderValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RenderContext {
    explicit RenderContext(LayoutReadingState& state) : reading(state) {}
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Records, card data, embedded pictures, ScalePercent, photo and signature.
    LayoutReadingState& reading;

    // --- The rendering ---
    gfx::Canvas* targetCanvas = nullptr; // the canvas being rendered onto
    int mode = kRenderModePrint;         // never -1 here (already turned into 2)
    int dpiX = 96;                       // the target's dots per inch
    int dpiY = 96;
    double pixelsPerMmX = 96 / 25.4; // dpi / 25.4
    double pixelsPerMmY = 96 / 25.4;
    double horizontalOffsetMm = 0; // card offsets, not scaled by ScalePercent
    double verticalOffsetMm = 0;
    gfx::Size cardPixelSize; // raised by every drawn record (the preview's outline)

    // The 24-bit bitmap of the records drawn so far onto the target, at the same positions
    // (the background for opacity blending), and a canvas on it; up to date only where later
    // records read it. Present only while the records are drawn and when some record reads
    // it. When the target itself serves as the shadow, shadowCanvas is the target canvas,
    // shadowBitmap is null and shadowIsTarget is true.
    gfx::Bitmap* shadowBitmap = nullptr;
    gfx::Canvas* shadowCanvas = nullptr;
    bool shadowIsTarget = false;

    // --- The record being drawn (set by DrawLayoutObject before it calls an object's
    // drawing routine) ---
    const AnsiStringList* lines = nullptr; // all records, line 0 the header
    int recordIndex = -1;                  // index of the record in *lines
    gfx::Rect objectRect;                  // its rectangle in device pixels (ObjectRect)

    // --- Flags and lists of the rendering ---
    bool stripeTextsDrawn = false;            // the header's stripe texts are on the target already
    bool recordErrorShown = false;            // a skipped record has been reported
    std::set<int> skippedRecords;             // indexes of the records not drawn
    std::vector<RenderedObject> drawnObjects; // filled while the target is drawn on
    // Pictures loaded in this rendering, by where they came from, so that the shadow pass
    // and repeated objects do not decode them again. The most recent ones are kept, up to
    // kLoadedPictureBytes of pixels (and always the last one).
    struct LoadedPicture {
        gfx::Bitmap bitmap;
        std::shared_ptr<const ui::VectorPicture> vector;
    };
    static constexpr std::size_t kLoadedPictureBytes = 8u << 20;
    std::map<AnsiString, LoadedPicture> loadedPictures;
    std::deque<AnsiString> loadedPictureOrder; // oldest first
    std::size_t loadedPictureBytes = 0;
    // Lines of name, TAB, value against which placeholders in braces in fixed texts are
    // expanded (outside preview mode); absent when there is none.
    std::optional<AnsiStringList> extraDataList;

    double ScalePercent() const { return reading.scalePercent; }
    // The record's value of Key with this rendering's scale (see GetLayoutValue); throws
    // LayoutValueError for a position, size or font height that is not a number.
    AnsiString Value(const AnsiString& key, const AnsiString& record) const;
    // Value as a number (either decimal separator; 0 when empty or not a number).
    double Number(const AnsiString& key, const AnsiString& record) const;
    // The value of Key as a whole number (decimal); nullopt when it is not one.
    std::optional<int> WholeNumber(const AnsiString& key, const AnsiString& record) const;
    // The same, throwing RenderValueError (naming the key and the value) when it is not one.
    int RequiredWholeNumber(const AnsiString& key, const AnsiString& record) const;
    // Millimetres to device pixels, rounded halves to even and held to +-kMaxPixelCoordinate.
    int PixelsX(double mm) const;
    int PixelsY(double mm) const;
    // The card offsets in device pixels.
    int OffsetX() const { return PixelsX(horizontalOffsetMm); }
    int OffsetY() const { return PixelsY(verticalOffsetMm); }
    // The record's rectangle in device pixels, each product rounded on its own:
    // left = round(lft * ppmX) + round(hOffset * ppmX), top likewise with ppmY,
    // width = round(wid * ppmX), height = round(hei * ppmY). Throws LayoutValueError.
    gfx::Rect ObjectRect(const AnsiString& record) const;
    // The record being drawn (empty when there is none).
    const AnsiString& CurrentRecord() const;
    // True when Canvas is the shadow bitmap's canvas (never when the target serves as it).
    bool IsShadow(const gfx::Canvas& canvas) const {
        return &canvas == shadowCanvas && !shadowIsTarget;
    }

    // Messages are shown once per rendering although every record is drawn twice: true (and
    // remembered) the first time Text is asked for, false afterwards.
    bool FirstShowing(const AnsiString& text);
    // ShowInfo(Text) the first time in this rendering.
    void InfoOnce(const AnsiString& text);
    // Lets pending window events run, user input excluded, never re-entered.
    void ProcessPendingEvents() const;

private:
    std::set<AnsiString> shownMessages_;
};

// The context of the rendering in progress, or null.
RenderContext* ActiveRenderContext();

// Makes a context the active one for the scope's life. When another rendering is active the
// scope does nothing and Active() is false: the caller refuses the rendering.
class ActiveRenderScope {
public:
    explicit ActiveRenderScope(RenderContext& ctx);
    ~ActiveRenderScope();
    ActiveRenderScope(const ActiveRenderScope&) = delete;
    ActiveRenderScope& operator=(const ActiveRenderScope&) = delete;
    bool Active() const { return active_; }

private:
    bool active_;
};

} // namespace lm
