#include "padplugin/core/BackgroundEditor.h"

namespace lm::pad {

namespace {

BackgroundEditor& Installed() {
    static BackgroundEditor editor;
    return editor;
}

// The layout editor on the file, as a layout of the file's own kind.
bool RunLayoutEditor(const AnsiString&) {
    return false;
}

} // namespace

void SetBackgroundEditor(BackgroundEditor editor) {
    Installed() = std::move(editor);
}

bool RunBackgroundEditor(const AnsiString& fileName) {
    if (const BackgroundEditor& editor = Installed())
        return editor(fileName);
    return RunLayoutEditor(fileName);
}

ScopedBackgroundEditor::ScopedBackgroundEditor(BackgroundEditor editor)
    : previous_(std::move(Installed())) {
    Installed() = std::move(editor);
}

ScopedBackgroundEditor::~ScopedBackgroundEditor() {
    Installed() = std::move(previous_);
}

} // namespace lm::pad
