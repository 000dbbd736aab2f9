#pragma once
// Pen strokes on the pad's surface and their text form (see padruntime/README.md):
//
//   # comment
//   area 320 240
//   stroke 12.5,40 13,41.5 14,43
//
// "area" gives the surface the coordinates refer to (default 320 x 240); each "stroke" line
// holds the points of one pen-down movement as x,y pairs separated by blanks.
#include <optional>
#include <string>
#include <vector>

namespace lm::padrt {

struct StrokePoint {
    double x = 0;
    double y = 0;
    bool operator==(const StrokePoint&) const = default;
};

using Stroke = std::vector<StrokePoint>;

struct StrokeSet {
    double areaWidth = 320;
    double areaHeight = 240;
    std::vector<Stroke> strokes;

    bool Empty() const { return strokes.empty(); }
};

// The strokes of Text; nullopt with Error set for an unknown line, a malformed number, a
// non-positive or non-finite area or a coordinate that is not finite. Strokes without points
// are dropped.
std::optional<StrokeSet> ParseStrokes(const std::string& text, std::string* error = nullptr);
// The text form of Strokes (ParseStrokes reads it back).
std::string FormatStrokes(const StrokeSet& strokes);
// The built-in sample signature.
const StrokeSet& SampleSignature();

} // namespace lm::padrt
