/*
 * Links the parser's decoded text back to the original bytes: Bytes decodes each argument again
 * and returns the first that matches.
 */
#include "tools/common/RawArguments.h"

namespace lm::tools {

QStringList RawArguments::Decoded(const QString& program) const {
    QStringList list{program};
    for (const std::string& arg : args_)
        list << QString::fromStdString(arg);
    return list;
}

std::string RawArguments::Bytes(const QString& value) const {
    for (const std::string& arg : args_) {
        if (QString::fromStdString(arg) == value)
            return arg;
        // The first '=' splits, so "--data=a=b.csv" is found by the value "a=b.csv".
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("-") && equals != std::string::npos &&
            QString::fromStdString(arg.substr(equals + 1)) == value)
            return arg.substr(equals + 1);
    }
    return value.toStdString();
}

} // namespace lm::tools
