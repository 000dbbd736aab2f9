#pragma once
// What the fuzz targets of the editor share: a headless Qt application, a ui service that
// answers every question at once, a private working folder, and the check that what the editor
// saves it opens again with as many objects, a second save giving the same bytes.
#include "editor/document/LayoutDocument.h"
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace lm::fuzz {

// Starts Qt (offscreen), installs the quiet ui service and makes the working folder, which
// also becomes $TMPDIR for the image stores. The library's LLVMFuzzerInitialize calls it.
void StartEditorFuzzing();
// The working folder, removed when the process ends.
const std::filesystem::path& WorkFolder();
// Writes Bytes to the file, replacing it.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);
// A document whose host folder is Folder; messages and picture questions get no answer.
void PrepareDocument(editor::LayoutDocument& doc, const std::filesystem::path& hostFolder);
// The records of every object, back to front.
AnsiStringList Records(editor::LayoutDocument& doc);
// Stops the run with Why (and Detail) on standard error.
[[noreturn]] void Fail(const std::string& why, const std::string& detail = {});
// Saves Doc as Name (its extension chooses plain or packed), opens the file in a new document
// and saves and opens that again: every open has as many objects as Doc, and the second save
// gives the bytes of the first. When the layout was opened from another kind (SameKind false),
// the first save converts it and the second and third saves are compared. Returns false when
// the first save fails (nothing to check then).
bool CheckSaveAndReopen(editor::LayoutDocument& doc, const std::string& name, bool sameKind);

} // namespace lm::fuzz
