#pragma once
// File and folder utilities: listing a folder into the shared file list, file names, folders,
// a file's date and version, and paths shortened for display. Folders use "/" and folder
// results end with "/".
#include "platform/text/AnsiString.h"

class QFont;

namespace lm {

// The process-wide list the listing routines fill; created on first use, never freed. Each
// listing empties it first; the next listing overwrites it.
AnsiStringList& SharedFileList();

// Masks: one or more Windows-style masks separated by ";" (empty means "*.*"); the list stops
// at the first empty mask, and a file matching two masks is listed twice. Files are listed by
// name within each mask; folders and hidden files are left out. Folder empty: 0. Each returns
// the count.
int ListFiles(const AnsiString& folder, const AnsiString& masks);     // full paths
int ListFileNames(const AnsiString& folder, const AnsiString& masks); // file names
// One line per file: name, TAB, size in kB ("0 kB" when empty, else size div 1024 + 1), TAB,
// the FileDateText, TAB, the folder with "/", TAB.
int ListFilesDetailed(const AnsiString& folder, const AnsiString& masks);

// Last-write time in the locale's short date and long time; empty when the file is missing.
AnsiString FileDateText(const AnsiString& fileName);
// "major.minor.release.build" of the file's version; empty when it has none.
AnsiString FileVersionText(const AnsiString& fileName);

// Name with every character a file name may not hold replaced by "_"; a "." is kept only
// before a three-letter extension, "\" only with AllowBackslash.
AnsiString MakeValidFileName(const AnsiString& name, bool allowBackslash);

// The folder holding Folder (one trailing "/" ignored), with "/"; the root's is the root.
AnsiString ParentFolder(const AnsiString& folder);
// Creates Folder and its missing parents; on failure shows a debug message and gives false.
bool ForceFolder(const AnsiString& folder);
bool FolderExists(const AnsiString& folder);
// The folder the user chose, with "/"; StartFolder unchanged when the user cancels.
AnsiString BrowseForFolder(const AnsiString& startFolder);

// FileName with its leading folders replaced by "..." one by one until it fits MaxWidth
// pixels in Font; at last the bare file name.
AnsiString ShortenPath(const AnsiString& fileName, const QFont& font, int maxWidth);

// The network form of a path on a mapped network drive. There are no mapped drives here:
// every path, "//server" and "\\server" ones included, is returned unchanged.
AnsiString ExpandUNCPath(const AnsiString& path);

} // namespace lm
