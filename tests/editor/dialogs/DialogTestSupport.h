#pragma once
// Small layout files for the dialog tests.
#include "tests/support/TestSupport.h"

#include <string>

namespace lm::test {

// A card of Width x Height mm holding one filled rectangle in Color (0x00BBGGRR).
inline std::filesystem::path WriteCardLayout(const TempFolder& folder, const std::string& name,
                                             int color = 255, const std::string& width = "85.60",
                                             const std::string& height = "54.00") {
    const std::string text = "typcsz\twid" + width + "\thei" + height +
                             "\t\r\ntypshp\ttop5\tlft5\twid70\thei40\tbcl" + std::to_string(color) +
                             "\tpcl0\tpsz0.5\t\r\n";
    return folder.write(name, text);
}

} // namespace lm::test
