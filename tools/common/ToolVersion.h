#pragma once
// The version the tools print for --version: the project's version from the build.
namespace lm::tools {

const char* ProjectVersion();

} // namespace lm::tools
