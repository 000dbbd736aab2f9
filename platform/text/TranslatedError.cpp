#include "platform/text/TranslatedError.h"

namespace lm {

std::string SwedishReason(const std::exception& error) {
    if (const auto* translated = dynamic_cast<const TranslatedError*>(&error))
        if (!translated->swedish().empty())
            return translated->swedish();
    return error.what();
}

} // namespace lm
