#pragma once
// libvips' start and end for the program (kept apart from Qt headers: glib and Qt's keywords
// clash).

namespace lm::bench {

// vips started with its operation cache off; false when it cannot start.
bool StartVips(const char* program);
void StopVips();

} // namespace lm::bench
