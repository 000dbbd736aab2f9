#pragma once
// Opening and saving the document's layout: plain record files (.lma and any other
// extension), packed layouts with their pictures (.lmb .lmc .lmm .lml .lme .lmi) and old
// component-stream layouts (.lay, converted on opening, never written). The new-layout
// commands' model part and the tool visibility that follows the layout kind live here too.
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lm::editor {

struct FileOutcome {
    bool ok = false;
    AnsiString error; // why not, for the user (empty on success)
};

// What an open tells while it reads the records: Show with the caption ("Öppnar layout" and
// the file name) and the number of lines, Step once per line, Hide at the end, also when a
// record cannot be read. Each may be empty.
struct OpenProgress {
    std::function<void(const AnsiString& caption, int max)> show;
    std::function<void()> step;
    std::function<void()> hide;
};

// Replaces the document's layout by the file's. A file that is missing or cannot be read
// opens nothing: the document keeps its layout, settings and pictures, and the outcome says
// why. Picture messages of single objects go through the document's message hook.
FileOutcome OpenLayout(LayoutDocument& doc, const std::filesystem::path& fileName,
                       const OpenProgress& progress = {});

// What a save produces.
enum class SaveMode {
    File,        // the layout file Target
    Records,     // the records of the given objects, in the given order (clipboard, undo)
    KeepRecords, // every object's record kept in the document for ReapplyObjectRecords
};

// Writes the layout to Target through a temporary file in Target's folder that is renamed
// over it: a failed save leaves the old file whole and says why. The extension chooses plain
// or packed; a .lay target is refused (OldLayoutTargetError). Clears the document's modified
// mark on success.
FileOutcome SaveLayout(LayoutDocument& doc, const std::filesystem::path& target);
// The in-memory modes; Objects is used by Records only.
FileOutcome SaveLayout(LayoutDocument& doc, SaveMode mode, AnsiStringList* records = nullptr,
                       const std::vector<LayoutObject*>& objects = {});

// Old layouts (.lay) are opened, never written. The file the editor saves one to: the same
// name with ".lma"; any other name is its own.
std::filesystem::path CurrentFormatTarget(const std::filesystem::path& fileName);
// Why Target is never saved to ("Kunde inte spara X.lay: gamla layouter (.lay) skrivs aldrig
// ..."), or empty when it may be.
AnsiString OldLayoutTargetError(const std::filesystem::path& target);

// The records of an old .lay layout, converted for the editor (version item, picture paths
// relative to the host folder). AskLogoPath answers a missing picture (empty: drop it);
// Message receives the list of components that did not convert. False with Error set when
// the file cannot be read.
bool ImportFormStreamLayout(LayoutDocument& doc, const std::filesystem::path& fileName,
                            AnsiStringList& lines, AnsiString& error);

// Opens In through the editor's reader and saves it to Out through its writer (the
// extension of Out chooses plain or packed); messages of single objects go to stderr.
bool ResaveLayout(const std::filesystem::path& in, const std::filesystem::path& out,
                  std::string& error);

// The layout kind a file extension opens as, and the new-layout commands' model part.
enum class LayoutKind { Card, PageTemplate, List, Label, Interface };
LayoutKind LayoutKindOfExtension(const std::filesystem::path& fileName);
// Sets the kind flags (clearing the others) and empties the stripe texts and chip layout.
void SetLayoutKind(LayoutDocument& doc, LayoutKind kind);
// A new card layout or interface layout waits for its properties dialog; a page template is
// made at once (210 x 297 mm, no objects).
void NewCardLayout(LayoutDocument& doc);
void NewPageTemplate(LayoutDocument& doc);
void NewInterfaceLayout(LayoutDocument& doc);

// Tool buttons that follow the layout kind.
struct LayoutTypeTools {
    bool toCard = false;      // print templates only
    bool toDataField = false; // interface layouts only
    bool tbBarCodeM = true;   // all but interface layouts
    bool toPhoto = true;      // all but interface layouts
};
LayoutTypeTools UpdateLayoutTypeTools(const LayoutDocument& doc);
// Image index of the encoding button: 4 with any stripe text or chip layout, else 24.
int EncodingButtonImage();

} // namespace lm::editor
