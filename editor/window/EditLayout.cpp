#include "editor/window/EditLayout.h"

#include "editor/card/Selection.h"

#include "editor/window/EditorState.h"
#include "editor/window/LayoutCaption.h"
#include "editor/window/TMain.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/Translate.h"
#include "engine/layout/LayoutRecordsText.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <QDialog>
#include <filesystem>
#include <memory>

namespace lm::editor {

namespace {

// Clears EditorWindow and EmbeddedMode when the call ends, however it ends.
class EditingCallScope {
public:
    EditingCallScope() { EmbeddedMode = true; }
    ~EditingCallScope() {
        EditorWindow = nullptr;
        EmbeddedMode = false;
    }
    EditingCallScope(const EditingCallScope&) = delete;
    EditingCallScope& operator=(const EditingCallScope&) = delete;
};

void CopyPlaceholder(const gfx::Bitmap* source, gfx::Bitmap& target) {
    // A null or zero-width source leaves the target's bitmap in place.
    if (source != nullptr && source->Width() > 0)
        target = *source;
}

// Saves the layout; a failure is shown and leaves the old file as it was.
bool SaveOrReport(TMain& window, const AnsiString& typeName) {
    const FileOutcome outcome = window.SaveLayout(typeName);
    if (!outcome.ok)
        MsgBox(outcome.error, {}, ui::MB_OK | ui::MB_ICONERROR);
    return outcome.ok;
}

} // namespace

bool EditLayout(const AnsiString& fileName, const AnsiString& typeName,
                const AnsiString& hostFieldNames, const AnsiString& fieldListText,
                const AnsiString& defaultTable, const gfx::Bitmap* image34,
                const gfx::Bitmap* image41) {
    ui::EnsureApplication();
    // An old layout is never written: the user learns why before any work is done.
    if (const AnsiString refused = OldLayoutTargetError(AnsiToUtf8(typeName)); !refused.empty()) {
        MsgBox(refused, {}, ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    EditingCallScope call;
    auto window = std::make_unique<TMain>();
    EditorWindow = window.get();
    EmbeddedMode = true;

    window->FLayoutPath = typeName;
    LayoutDocument& doc = window->document();
    CopyPlaceholder(image34, doc.Placeholders().ImP34);
    CopyPlaceholder(image41, doc.Placeholders().ImP41);
    if (GridStepX == 0)
        GridStepX = 1.0;
    if (GridStepY == 0)
        GridStepY = 1.0;
    window->MakeEditingDialog();

    DataFieldTable& fields = doc.DataFields();
    fields.hostFieldNames = hostFieldNames;
    doc.Header().FHostFieldNames = hostFieldNames;
    fields.fields = SplitLayoutLines(fieldListText);
    if (!hostFieldNames.empty())
        fields.MergeHostFieldNames();
    fields.fieldsSupplied = !fields.fields.empty();

    const AnsiString extension = FileExtNoDot(typeName);
    bool show = true;
    if (fileName.empty()) {
        doc.Header().FDataTable = DefaultTableName;
        if (!defaultTable.empty())
            doc.Header().FDefaultTable = defaultTable;
        window->NewLayoutForExtension(extension);
        doc.Header().FDataTable =
            defaultTable.empty() ? AnsiString(DefaultTableName) : defaultTable;
        show = window->FPropertiesAccepted;
    } else if (!window->OpenLayout(fileName)) {
        // A file that is there but no layout the editor can read is left as it is: no window
        // whose OK would write over it. A missing file starts a new layout in the window.
        std::error_code ec;
        show = !std::filesystem::exists(AnsiToUtf8(fileName), ec);
    }
    fields.fieldsSupplied = false;
    window->setWindowTitle(AnsiToQString(LayoutWindowCaption(fileName, typeName)));

    bool result = false;
    window->SaveOnOK(typeName);
    if (show)
        result = ui::Ui().ExecModal(*window) == QDialog::Accepted;
    window->FormClose();
    window->selection().ClearSelection();
    // Closed as OK without passing the window's own close (the save was not made there).
    if (result && !window->SavedOnOK())
        result = SaveOrReport(*window, typeName);
    return result;
}

} // namespace lm::editor
