#pragma once
// The editor's process-wide values: one editor window runs at a time.
#include "platform/text/AnsiString.h"

namespace lm::editor {

class TMain;

// The window of the running editing call, or none.
extern TMain* EditorWindow;
// Set by EditLayout for the window's life: the editor runs as the plug-in's dialog, hides the
// data-table choices and writes no settings.
extern bool EmbeddedMode;
// Snapping steps in millimetres; they keep their values between calls.
extern double GridStepX;
extern double GridStepY;
// Dragging moves the objects themselves instead of outlines.
extern bool MoveDirect;
// The zoom factor as the selection code sees it.
extern double CardZoom;
// List entries of the layout-properties dialog, built when the window is created.
extern AnsiString NoneEntry;
extern AnsiString FrontAndBackEntry;

} // namespace lm::editor
