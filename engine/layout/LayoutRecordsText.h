#pragma once
// The plain text form of a layout: lines of 8-bit text ended by CR LF, and the byte rules for
// line breaks and TABs inside record values.
#include "platform/text/AnsiString.h"

#include <string_view>

namespace lm {

// The byte that stands for a line break inside a record value.
inline constexpr char LineBreakByte = '\xFF';

// Lines split at CR LF, CR or LF; a final line break ends the last line (no empty line after
// it); an empty text has no lines.
AnsiStringList SplitLayoutLines(std::string_view text);
// Every line followed by CR LF.
AnsiString JoinLayoutLines(const AnsiStringList& lines);

// Each CR LF, lone CR and lone LF becomes one 0xFF.
AnsiString EncodeLineBreaks(const AnsiString& text);
// Each 0xFF becomes CR LF.
AnsiString DecodeLineBreaks(const AnsiString& text);
// A value made safe for a record: line breaks as 0xFF, each TAB as a blank.
AnsiString SanitizeRecordValue(const AnsiString& text);

} // namespace lm
