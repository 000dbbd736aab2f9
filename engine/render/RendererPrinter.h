#pragma once
// The platform printer as the renderer sees it: a list of printer names, the selected index
// and the canvas of the print job in progress. Set by the host (or the command-line tool).
#include "platform/gfx/Canvas.h"
#include "platform/text/AnsiString.h"

namespace lm {

struct RenderPrinter {
    AnsiStringList printers;
    int printerIndex = -1;
    gfx::Canvas* canvas = nullptr; // the job's canvas; none when no job runs
};

// The process's printer object.
RenderPrinter& Printer();

// The selected printer's name; empty when there is no printer list or the index is not
// inside it.
AnsiString CurrentPrinterName();

} // namespace lm
