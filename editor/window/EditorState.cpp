/*
 * Defines the editor's shared values as they stand before the first editing call.
 */
#include "editor/window/EditorState.h"

namespace lm::editor {

TMain* EditorWindow = nullptr;
bool EmbeddedMode = false;
double GridStepX = 1.0;
double GridStepY = 1.0;
bool MoveDirect = false;
double CardZoom = 1.0;
AnsiString NoneEntry;
AnsiString FrontAndBackEntry;

} // namespace lm::editor
