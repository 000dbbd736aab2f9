#pragma once
// The editor the settings window's background button runs on the background layout. By default
// the layout editor; tests and tools may set another.
#include "platform/text/AnsiString.h"

#include <functional>

namespace lm::pad {

// Edits the layout file FileName; true when the user saved it.
using BackgroundEditor = std::function<bool(const AnsiString& fileName)>;

// Sets the editor (empty: the layout editor).
void SetBackgroundEditor(BackgroundEditor editor);
// Runs the editor on FileName.
bool RunBackgroundEditor(const AnsiString& fileName);

// Sets an editor for the life of the object and restores the previous one afterwards.
class ScopedBackgroundEditor {
public:
    explicit ScopedBackgroundEditor(BackgroundEditor editor);
    ~ScopedBackgroundEditor();
    ScopedBackgroundEditor(const ScopedBackgroundEditor&) = delete;
    ScopedBackgroundEditor& operator=(const ScopedBackgroundEditor&) = delete;

private:
    BackgroundEditor previous_;
};

} // namespace lm::pad
