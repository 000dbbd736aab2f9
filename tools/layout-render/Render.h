#pragma once
// The rendering of layout-render: a layout drawn into a PNG, BMP or PDF file.
#include "Options.h"

#include <ostream>

namespace lm::tools {

// Renders the layout as Options say and writes the output file (none when only the geometry
// is asked for); the geometry goes to Out, messages to Err. The exit status: 0 when drawn
// and written, 1 when the layout cannot be read or drawn or the file not written, 2 for a
// bad option.
int RenderLayout(const RenderOptions& options, std::ostream& out, std::ostream& err);

} // namespace lm::tools
