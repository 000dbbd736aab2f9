#pragma once
// Folders of the host program and of this library, and the paths that layout files store.
// Paths are native ("/"); stored forms may use "\" and are mapped here. A folder result ends
// with "/". The routines accept "/" and "\" alike as separators.
#include "platform/text/AnsiString.h"

namespace lm {

// Path with "/" appended unless it ends with a separator; empty stays empty.
AnsiString IncludeTrailingBackslash(const AnsiString& path);
// Path with every trailing separator removed.
AnsiString ExcludeTrailingBackslashes(const AnsiString& path);

// The full path of this library file.
AnsiString ModuleFileName();
// The folder of this library.
AnsiString ModuleDir();
// The folder of the host program's executable; the default base of relative paths.
AnsiString ExeDir();
// The folder containing Folder (one trailing separator ignored); the root stays the root.
AnsiString ParentDir(const AnsiString& folder);

// Absolute native path of a stored one, relative to Base (empty: ExeDir):
// "..\x" / "../x" climb from Base, "\x" lies below Base; a network path ("\\server\share"),
// an absolute native path, a drive path ("D:\x") and a bare name stay unchanged.
AnsiString ResolveRelativePath(const AnsiString& path, const AnsiString& base);
// Stored form of Path: "\" + the rest with "\" separators when Path lies in Base (empty:
// ExeDir; compared under the Swedish case rule, whole folders only); else Path unchanged.
AnsiString MakeRelativePath(const AnsiString& path, const AnsiString& base);

// Folder part of Path (Path itself when it holds no "."), with a trailing separator ensured
// (WithSlash) or one trailing separator removed.
AnsiString FolderOf(const AnsiString& path, bool withSlash);
// File-name part of Path, with or without its extension.
AnsiString FileNameOf(const AnsiString& path, bool withExtension);
// Extension without its leading "." ("jpg"); empty when there is none.
AnsiString FileExtNoDot(const AnsiString& fileName);
// FileName without its extension (the last "." of the name and what follows).
AnsiString StripExtension(const AnsiString& fileName);

AnsiString WindowsDir();
AnsiString SystemDir();
AnsiString TempDir();

} // namespace lm
