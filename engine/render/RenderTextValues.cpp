/*
 * Turns the typ and dat values of a text record into the text to show. A data reference is split
 * into name and format, looked up through CardValue, and either formatted or, for a memo field,
 * read line by line. TextPieces serves drawing and follows the render mode, while RecordText joins
 * everything into one string. Neither applies ExpandedText, which is a separate step on the
 * finished text.
 */
#include "engine/render/RenderTextValues.h"

#include "engine/layout/FieldValues.h"
#include "engine/layout/LayoutReadingCardData.h"
#include "engine/layout/LayoutReadingValues.h"
#include "engine/layout/SpecialText.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTextFunctions.h"
#include "platform/text/CaseRules.h"

namespace lm {

namespace {

constexpr int kMemoLines = 256;
const AnsiString kMemoEnd = "***";

// The memo prefix of a field name ("memokd" or "memopd"), or empty.
AnsiString MemoPrefix(const AnsiString& name) {
    // Whatever follows the six letters is dropped, so a reference to "MemoKD3" also stands for the
    // whole memo from its first line.
    const AnsiString head = AsciiLower(name.substr(0, 6));
    return head == "memokd" || head == "memopd" ? head : AnsiString();
}

// The field name of a data text's reference and its format.
struct DataReference {
    AnsiString name;
    AnsiString format;
};

DataReference ReadReference(const AnsiString& dat) {
    DataReference ref;
    ref.format = DataFieldFormat(dat);
    // The name is cut down to its base only when a format was found; otherwise the whole reference
    // is the name.
    ref.name = RemoveDbMarkers(ref.format.empty() ? dat : DataFieldBase(dat));
    return ref;
}

// Calls Line(n, value) for the memo lines from 0 up to the end marker.
template <class Line>
void ForEachMemoLine(const RenderContext& ctx, const AnsiString& prefix, Line line) {
    for (int n = 0; n < kMemoLines; ++n) {
        const AnsiString value = CardValue(ctx, prefix + std::to_string(n + 1));
        if (value == kMemoEnd)
            return;
        line(n, value);
    }
}

} // namespace

AnsiString CardValue(const RenderContext& ctx, const AnsiString& name) {
    return LookupDataValue(name, &ctx.reading.cardDataList, AnsiString());
}

bool HasDataCondition(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString dbl = ctx.Value("dbl", record);
    return dbl.empty() || !CardValue(ctx, RemoveDbMarkers(dbl)).empty();
}

AnsiString FixedTextValue(const RenderContext& ctx, const AnsiString& text) {
    if (IsPreviewMode(ctx.mode) || !ctx.extraDataList || text.find('{') == AnsiString::npos ||
        text.find('}') == AnsiString::npos)
        return text;
    AnsiString values;
    for (const AnsiString& line : *ctx.extraDataList) {
        // A tab ends each item in the joined string, so tabs inside a line must become '=' first:
        // a line of "name", tab, "Anna" turns into "name=Anna" and a tab.
        AnsiString item = line;
        for (char& c : item)
            if (c == '\t')
                c = '=';
        values += item + '\t';
    }
    return ExpandPlaceholders(text, values);
}

std::vector<TextPiece> TextPieces(const RenderContext& ctx, const AnsiString& record) {
    std::vector<TextPiece> pieces;
    const AnsiString type = ctx.Value("typ", record);
    const AnsiString dat = ctx.Value("dat", record);
    auto add = [&pieces](int n, const AnsiString& text) {
        if (!text.empty())
            pieces.push_back({n, text});
    };
    if (type == "ftx") {
        add(0, FixedTextValue(ctx, dat));
    } else if (type == "dtx") {
        if (IsPreviewMode(ctx.mode)) {
            add(0, dat);
            return pieces;
        }
        const DataReference ref = ReadReference(dat);
        const AnsiString prefix = MemoPrefix(ref.name);
        if (prefix.empty())
            add(0, FormatFieldValue(ref.format, CardValue(ctx, ref.name)));
        else
            ForEachMemoLine(ctx, prefix, add);
    }
    return pieces;
}

AnsiString RecordText(const RenderContext& ctx, const AnsiString& record) {
    const AnsiString type = AsciiLower(ctx.Value("typ", record));
    const AnsiString dat = ctx.Value("dat", record);
    if (type == "ftx")
        return FixedTextValue(ctx, dat);
    if (type != "dtx")
        return {};
    const DataReference ref = ReadReference(dat);
    const AnsiString prefix = MemoPrefix(ref.name);
    if (prefix.empty())
        return FormatFieldValue(ref.format, CardValue(ctx, ref.name));
    AnsiString joined;
    // Unlike in TextPieces, an empty memo line leaves no gap here: "A", "", "B" become "A" and "B"
    // with a single CR LF between them.
    ForEachMemoLine(ctx, prefix, [&joined](int, const AnsiString& value) {
        if (value.empty())
            return;
        if (!joined.empty())
            joined += "\r\n";
        joined += value;
    });
    return joined;
}

AnsiString ExpandedText(const RenderContext& ctx, const AnsiString& text) {
    AnsiString working = text;
    if (!IsPreviewMode(ctx.mode) && IsSpecialText(working))
        working = ExpandSpecialText(
            working, [&ctx](const AnsiString& name) { return CardValue(ctx, name); });
    // Runs last, so that the function sees the expanded card data, and it runs in preview too.
    return FunctionMod10(working);
}

} // namespace lm
