#pragma once
// A command line as QCommandLineParser reads it, with the bytes each argument came from, so
// that a file name that is not UTF-8 is opened as the system gave it.
#include <QStringList>
#include <string>
#include <vector>

namespace lm::tools {

class RawArguments {
public:
    // The arguments after the program name.
    explicit RawArguments(std::vector<std::string> args) : args_(std::move(args)) {}
    // Program, then every argument decoded as UTF-8 (bytes that are not UTF-8 become U+FFFD).
    QStringList Decoded(const QString& program) const;
    // The bytes of the argument, or of the value of an "--option=VALUE" argument, that reads
    // as Value; Value's UTF-8 when none does.
    std::string Bytes(const QString& value) const;

private:
    std::vector<std::string> args_;
};

} // namespace lm::tools
