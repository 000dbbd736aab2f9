/*
 * Hands out the version string fixed at compile time by LM_PROJECT_VERSION.
 */
#include "tools/common/ToolVersion.h"

namespace lm::tools {

const char* ProjectVersion() {
    return LM_PROJECT_VERSION;
}

} // namespace lm::tools
