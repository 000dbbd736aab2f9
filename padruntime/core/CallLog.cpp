/*
 * Formats calls as text lines and appends them to the log file, which is opened and closed again
 * for each line.
 */
#include "padruntime/core/CallLog.h"

#include <fstream>

namespace lm::padrt {

// Neither name nor args is escaped here; string arguments must have passed through LogText, or a
// line break in them would split the entry.
void CallLog::Write(const std::string& name, const std::string& args,
                    const std::string& result) const {
    if (file_.empty())
        return;
    std::string line = name + "(" + args + ")";
    if (!result.empty())
        line += " -> " + result;
    line += "\n";
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << line;
}

std::string LogText(const std::string& text) {
    // Quotes and backslashes get a backslash and a newline becomes the two characters \n, keeping
    // one call on one line.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + "\"";
}

std::string LogNumber(std::int64_t value) {
    return std::to_string(value);
}

std::string LogError(HRESULT code) {
    switch (code) {
    case E_FAIL:
        return "E_FAIL";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    case E_POINTER:
        return "E_POINTER";
    case E_NOTIMPL:
        return "E_NOTIMPL";
    default:
        return ole::HResultHex(code);
    }
}

} // namespace lm::padrt
