#include "padplugin/core/BackgroundEditor.h"

#include "editor/window/EditLayout.h"

namespace lm::pad {

namespace {

BackgroundEditor& Installed() {
    static BackgroundEditor editor;
    return editor;
}

// The layout editor on the file, saved back to the same file on OK.
bool RunLayoutEditor(const AnsiString& fileName) {
    return editor::EditLayout(fileName, fileName);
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
