/*
 * Converts stroke sets to and from their line-based text form. ParseStrokes trims a line, takes
 * its first word as the keyword and reads the rest through ReadPoint and ReadNumber; the first bad
 * line ends the parse with its number in the error text. FormatStrokes writes the same form, and
 * SampleSignature runs the built-in text through the same parser once and keeps the outcome.
 */
#include "padruntime/core/StrokeData.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace lm::padrt {

extern const char* const kSampleSignatureText;

namespace {

bool ReadNumber(const std::string& text, double& out) {
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+')
        return false;
    auto [end, error] = std::from_chars(first, last, out);
    // The whole word must be used up, so "12px" is refused. from_chars also reads "inf" and "nan",
    // which isfinite keeps out. Unlike stream input, it does not depend on the locale's decimal
    // sign.
    return error == std::errc() && end == last && std::isfinite(out);
}

bool ReadPoint(const std::string& word, StrokePoint& out) {
    const std::size_t comma = word.find(',');
    if (comma == std::string::npos)
        return false;
    // The split is at the first comma, so "1,2,3" leaves "2,3" for y, which is refused because the
    // number ends before its last character.
    return ReadNumber(word.substr(0, comma), out.x) && ReadNumber(word.substr(comma + 1), out.y);
}

std::string Trimmed(const std::string& line) {
    // The carriage return is trimmed too, so text with CR LF line ends parses the same.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

} // namespace

std::optional<StrokeSet> ParseStrokes(const std::string& text, std::string* error) {
    StrokeSet result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<StrokeSet> {
        if (error)
            *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines count as well, so the number in an error matches the line in an
        // editor.
        ++number;
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "area") {
            std::string w, h, extra;
            words >> w >> h;
            if (words >> extra)
                return fail("unexpected text after the area");
            // A missing width or height leaves its string empty, which ReadNumber refuses. If
            // there are several area lines, the last one holds for the whole set.
            if (!ReadNumber(w, result.areaWidth) || !ReadNumber(h, result.areaHeight) ||
                result.areaWidth <= 0 || result.areaHeight <= 0)
                return fail("bad area");
        } else if (keyword == "stroke") {
            Stroke stroke;
            std::string word;
            while (words >> word) {
                StrokePoint point;
                if (!ReadPoint(word, point))
                    return fail("bad point \"" + word + "\"");
                stroke.push_back(point);
            }
            if (!stroke.empty())
                result.strokes.push_back(std::move(stroke));
        } else {
            return fail("unknown line \"" + keyword + "\"");
        }
    }
    return result;
}

std::string FormatStrokes(const StrokeSet& strokes) {
    auto number = [](double value) {
        char buffer[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double; 32 characters are enough for it.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, r.ptr);
    };
    std::string text =
        "area " + number(strokes.areaWidth) + " " + number(strokes.areaHeight) + "\n";
    for (const Stroke& stroke : strokes.strokes) {
        text += "stroke";
        for (const StrokePoint& p : stroke)
            text += " " + number(p.x) + "," + number(p.y);
        text += "\n";
    }
    return text;
}

const StrokeSet& SampleSignature() {
    // The static is initialised once, even with several threads calling. If the parse throws, the
    // next call tries again.
    static const StrokeSet sample = [] {
        std::string error;
        std::optional<StrokeSet> parsed = ParseStrokes(kSampleSignatureText, &error);
        if (!parsed || parsed->Empty())
            throw std::logic_error("built-in sample signature: " + error);
        return *parsed;
    }();
    return sample;
}

} // namespace lm::padrt
