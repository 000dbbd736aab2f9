/*
 * Keeps one printer state for the process and looks up the selected name in it.
 */
#include "engine/render/RendererPrinter.h"

namespace lm {

RenderPrinter& Printer() {
    static RenderPrinter printer;
    return printer;
}

AnsiString CurrentPrinterName() {
    const RenderPrinter& p = Printer();
    // The initial index of -1 ends here.
    if (p.printerIndex < 0 || p.printerIndex >= static_cast<int>(p.printers.size()))
        return {};
    return p.printers[static_cast<std::size_t>(p.printerIndex)];
}

} // namespace lm
