#pragma once
// An error of ours worded in two languages: what() in English for terminals and logs, and
// swedish() for the system's windows, which speak Swedish.
#include <exception>
#include <stdexcept>
#include <string>

namespace lm {

class TranslatedError : public std::runtime_error {
public:
    // Swedish in UTF-8; empty when the error has no Swedish wording.
    TranslatedError(const std::string& english, std::string swedish)
        : std::runtime_error(english), swedish_(std::move(swedish)) {}
    explicit TranslatedError(const std::string& english) : std::runtime_error(english) {}
    const std::string& swedish() const noexcept { return swedish_; }

private:
    std::string swedish_;
};

// The Swedish wording of Error when it has one, else what() (UTF-8); system and library
// texts stay as they are given.
std::string SwedishReason(const std::exception& error);

// An E worded as Reason in both languages, each after Prefix (a path, a line number: text that
// reads the same in both).
template <class E> E Prefixed(const std::string& prefix, const std::exception& reason) {
    return E(prefix + reason.what(), prefix + SwedishReason(reason));
}

} // namespace lm
