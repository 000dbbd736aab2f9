/*
 * Turns result codes into readable text and into exceptions. OleCheck raises a ComError for a
 * failing code, and its constructor composes the message from the hex form and either the caller's
 * text or a table lookup.
 */
#include "platform/ole/HResult.h"

#include <cstdio>

namespace lm::ole {
namespace {

struct KnownCode {
    HRESULT code;
    const char* text;
};

// Searched from the top by HResultMessage; a code without an entry yields an empty message.
constexpr KnownCode kKnownCodes[] = {
    {S_OK, "The operation completed successfully"},
    {S_FALSE, "The operation completed with a false result"},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_ACCESSDENIED, "Access is denied"},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation"},
    {E_INVALIDARG, "The parameter is incorrect"},
    {DISP_E_BADVARTYPE, "Bad variable type"},
    {DISP_E_TYPEMISMATCH, "Type mismatch"},
    {DISP_E_OVERFLOW, "Out of present range"},
    {DISP_E_BADINDEX, "Invalid index"},
    {DISP_E_ARRAYISLOCKED, "Memory is locked"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
    {REGDB_E_READREGDB, "Could not read key from registry"},
    {REGDB_E_WRITEREGDB, "Could not write key to registry"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {SELFREG_E_CLASS, "Error registering the class"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {CO_E_DLLNOTFOUND, "DLL for class not found"},
    {CO_E_ERRORINDLL, "Error in the DLL"},
};

std::string ErrorText(HRESULT code, const std::string& text) {
    // The caller's text replaces the table's message rather than adding to it.
    const std::string message = text.empty() ? HResultMessage(code) : text;
    std::string result = "OLE error " + HResultHex(code);
    // An unlisted code without text ends after the digits, with no dangling colon.
    if (!message.empty())
        result += ": " + message;
    return result;
}

} // namespace

ComError::ComError(HRESULT code) : ComError(code, std::string()) {}

// The base class is initialised before code_, so the message is built from the parameter, not the
// member.
ComError::ComError(HRESULT code, const std::string& text)
    : std::runtime_error(ErrorText(code, text)), code_(code) {}

std::string HResultMessage(HRESULT code) {
    for (const KnownCode& known : kKnownCodes)
        if (known.code == code)
            return known.text;
    return {};
}

std::string HResultHex(HRESULT code) {
    // Eight digits and the terminator.
    char buffer[9];
    // The cast prints the bit pattern of a negative code: -2147467259 comes out as 80004005.
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(code));
    return buffer;
}

// Success codes are handed back so that a caller can still tell S_FALSE from S_OK.
HRESULT OleCheck(HRESULT code) {
    if (FAILED(code))
        throw ComError(code);
    return code;
}

} // namespace lm::ole
