#pragma once
// Runs an export's body so that no exception reaches the host: a failure is written to
// standard error (one line with the export's name) and the export returns its failure result.
#include <exception>

namespace lm::pad {

void ReportExportFailure(const char* exportName, const std::exception* error) noexcept;

template <class Result, class Body>
Result GuardExport(const char* exportName, Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        ReportExportFailure(exportName, &e);
    } catch (...) {
        ReportExportFailure(exportName, nullptr);
    }
    return failure;
}

} // namespace lm::pad
