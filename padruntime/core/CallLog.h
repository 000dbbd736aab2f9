#pragma once
// The pad's call log: one line per call, appended to a file at once so that nothing is lost
// when the process ends. Lines look like
//   SetPadBackground("back.bmp", 0, 0, 320, 199, "/opt/x/Direzivav_redist/") -> 0
//   GetSignatureImage(1280, 960, 0, 0, 0) -> E_FAIL
// strings in double quotes; " -> " is followed by the result the call hands out, or by the
// error code when it fails.
#include "platform/ole/HResult.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace lm::padrt {

class CallLog {
public:
    // An empty File logs nothing.
    explicit CallLog(std::filesystem::path file) : file_(std::move(file)) {}

    // Appends "Name(Args)", then " -> Result" when Result is not empty. Write errors are
    // ignored: the log never changes what a call does.
    void Write(const std::string& name, const std::string& args, const std::string& result) const;

    bool Enabled() const { return !file_.empty(); }

private:
    std::filesystem::path file_;
};

// Argument text helpers: a quoted string, an integer, a Boolean ("true"/"false").
std::string LogText(const std::string& text);
std::string LogNumber(std::int64_t value);
// "E_FAIL", "E_INVALIDARG", "E_POINTER", "E_NOTIMPL" or the code in eight hex digits.
std::string LogError(HRESULT code);

} // namespace lm::padrt
