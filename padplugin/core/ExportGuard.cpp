#include "padplugin/core/ExportGuard.h"

#include <cstdio>

namespace lm::pad {

void ReportExportFailure(const char* exportName, const std::exception* error) noexcept {
    // Standard error only: the failure may come from the user interface itself.
    std::fprintf(stderr, "lmPlugin_vEza: %s failed: %s\n", exportName,
                 error ? error->what() : "unknown error");
}

} // namespace lm::pad
