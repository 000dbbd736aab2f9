/*
 * Reads layout files into a document's objects and settings, and writes them back as plain or
 * packed files. An open first turns the file into record lines, by unpacking, converting or
 * splitting, while the document's layout stays as it is; then it prepares the document, reads the
 * lines into a separate object list and swaps that list in at the end. A save builds all lines as
 * one text before a writer gets the target. The label sheet, list and stripe settings live outside
 * the document, so a failed open has to restore them too.
 */
#include "editor/document/LayoutFiles.h"

#include "editor/document/LayoutSettings.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordWriter.h"
#include "engine/common/Paths.h"
#include "engine/common/TabRecords.h"
#include "engine/common/Translate.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/OldLayout.h"
#include "engine/layout/PackedLayout.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TranslatedError.h"

#include <iostream>
#include <optional>
#include <utility>

namespace lm::editor {

namespace {

// The result keeps its dot and is in lower case, so X.LAY gives ".lay"; callers must compare with
// that form. A name without an extension gives an empty text.
AnsiString ExtensionOf(const std::filesystem::path& path) {
    return AsciiLower(sys::FromNativePath(path.extension()));
}

AnsiString PathText(const std::filesystem::path& path) {
    return sys::FromNativePath(path);
}

// The reason of E as the editor shows it: our Swedish wording, else what() as it is given.
AnsiString ShownReason(const std::exception& e) {
    const auto* translated = dynamic_cast<const TranslatedError*>(&e);
    // The Swedish wording is held as UTF-8, while the messages built here are ANSI, hence the
    // conversion.
    if (translated != nullptr && !translated->swedish().empty())
        return Utf8ToAnsi(translated->swedish());
    return e.what();
}

AnsiString OpenFailedText(const std::filesystem::path& fileName, const AnsiString& reason) {
    // \xF6 is the single Cp1252 byte for ö. The escape ends at the p, which is no hex digit; a
    // following letter from a to f would be taken into it.
    return Translate("Could not open", "Kunde inte \xF6ppna") + " " + PathText(fileName) + ": " +
           reason;
}

AnsiString SaveFailedText(const std::filesystem::path& target, const AnsiString& reason) {
    return Translate("Could not save", "Kunde inte spara") + " " + PathText(target) + ": " + reason;
}

// Everything an open may change, to put back when it fails.
struct DocumentSnapshot {
    LayoutHeaderValues header;
    CardBackground background;
    DataFieldTable fields;
    // These three come from functions that take no document, so restoring the document alone would
    // leave them changed.
    LabelSheetSettings sheet;
    ListLayoutSettings list;
    MagStripeSettings mag;
    gfx::Font font;
    AnsiString extension;

    explicit DocumentSnapshot(LayoutDocument& doc)
        : header(doc.Header()), background(doc.Background()), fields(doc.DataFields()),
          sheet(LabelSheet()), list(ListLayout()), mag(MagStripe()), font(doc.DefaultTextFont()),
          extension(doc.OpeningExtension()) {}

    // The picture store and the current file are not held here; OpenLayout puts those back itself.
    void Restore(LayoutDocument& doc) const {
        doc.Header() = header;
        doc.Background() = background;
        doc.DataFields() = fields;
        LabelSheet() = sheet;
        ListLayout() = list;
        MagStripe() = mag;
        doc.DefaultTextFont() = font;
        doc.SetOpeningExtension(extension);
    }
};

// Whether a file read as Lines is a layout: no text at all (a new layout), or at least one
// record the reader knows.
bool HoldsALayout(const AnsiStringList& lines) {
    bool text = false;
    for (const AnsiString& line : lines) {
        // One known record is enough, so unknown lines beside it do not make the file fail.
        if (KindOfRecordType(RecordTypeOf(line)))
            return true;
        text = text || !line.empty();
    }
    // Blank lines count as no text: a file of empty lines is accepted, one with only unknown text
    // is not.
    return !text;
}

bool FileExists(const std::filesystem::path& path) {
    // With an error code the test does not throw on a path that cannot be examined; it gives
    // false, as it does for a folder.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// An existing file at Path (absolute), its parts found without regard to case.
std::optional<std::filesystem::path> FindPathNoCase(const std::filesystem::path& path) {
    if (FileExists(path))
        return path;
    // The search below starts at the path's root, which a relative path does not supply.
    if (!path.is_absolute())
        return std::nullopt;
    std::optional<std::filesystem::path> found =
        sys::FindFileNoCase(path.root_path(), sys::FromNativePath(path.relative_path()));
    // The search result is tested again, since only a regular file will do as a picture.
    if (found && FileExists(*found))
        return found;
    return std::nullopt;
}

// The picture an old layout names in Hint (a stored Windows path): the path itself (relative
// forms from the host folder), else its file name in Logo beside the layout's folder, else in
// the layout's folder; every name found without regard to case. Empty when none exists.
AnsiString FindOldPicture(const std::filesystem::path& layoutFile, const AnsiString& hint,
                          const AnsiString& appDir) {
    if (hint.empty())
        return {};
    if (auto found = FindPathNoCase(sys::NativePath(ResolveRelativePath(hint, appDir))))
        return PathText(*found);
    const AnsiString name = FileNameOf(hint, true);
    // The name is joined to folders below, so anything but a bare file name ends the search here.
    if (!sys::IsPlainFileName(name))
        return {};
    const std::filesystem::path folder = layoutFile.parent_path();
    // The order decides when both exist: for /a/b/x.lay and logo.bmp, /a/Logo/logo.bmp is tried
    // before /a/b/logo.bmp.
    for (const auto& [base, inner] :
         {std::pair{folder.parent_path(), "Logo/" + name}, std::pair{folder, name}}) {
        if (auto found = sys::FindFileNoCase(base, inner); found && FileExists(*found))
            return PathText(*found);
    }
    return {};
}

} // namespace

std::filesystem::path CurrentFormatTarget(const std::filesystem::path& fileName) {
    // The test ignores case, so kort.LAY becomes kort.lma too.
    if (ExtensionOf(fileName) != ".lay")
        return fileName;
    std::filesystem::path target = fileName;
    return target.replace_extension(".lma");
}

AnsiString OldLayoutTargetError(const std::filesystem::path& target) {
    if (ExtensionOf(target) != ".lay")
        return {};
    return SaveFailedText(
        target,
        Translate("old layouts (.lay) are never written; save it as a .lma or .lmb file",
                  "gamla layouter (.lay) skrivs aldrig; spara den som en .lma- eller .lmb-fil"));
}

// Converts the whole file first, then rewrites its lines in place and appends the remaining ones
// to Lines. Lines is not emptied first and is left alone on failure; OpenLayout passes an empty
// list and judges the result.
bool ImportFormStreamLayout(LayoutDocument& doc, const std::filesystem::path& fileName,
                            AnsiStringList& lines, AnsiString& error) {
    if (!FileExists(fileName)) {
        error =
            Translate("Can not find layout", "Kan inte hitta layout") + " " + PathText(fileName);
        return false;
    }
    AnsiStringList converted;
    FormStreamConversion conversion;
    conversion.keepMissingPictures = true; // looked for below, then asked for
    try {
        std::optional<std::string> bytes = ReadFileBytes(fileName);
        if (!bytes) {
            error = Translate("Can not find layout", "Kan inte hitta layout") + " " +
                    PathText(fileName);
            return false;
        }
        converted = ConvertFormStreamBounded(*bytes, conversion);
    } catch (const std::exception& e) {
        error = OpenFailedText(fileName, ShownReason(e));
        return false;
    }
    for (std::size_t i = 0; i < converted.size(); ++i) {
        AnsiString& line = converted[i];
        // Only a size record on the first line gets the version item. Everything after its first
        // TAB is kept: with version text 5, "typcsz\tA\t" becomes "typcsz\tver5\tA\t". Without a
        // TAB nothing is carried over.
        if (i == 0 && IsRecordOfType(line, "csz")) {
            line = "typcsz\tver" + doc.Header().FVersionText + "\t" +
                   line.substr(line.find('\t') == AnsiString::npos ? line.size()
                                                                   : line.find('\t') + 1);
            continue;
        }
        if (!IsRecordOfType(line, "fim"))
            continue;
        const AnsiString hint = RecordDataOf(line);
        AnsiString found = FindOldPicture(fileName, hint, doc.AppDir());
        // The user is asked only after the search has failed, and only when the hook is set.
        if (found.empty() && doc.Hooks().askLogoPath)
            found = doc.Hooks().askLogoPath(hint);
        if (found.empty()) {
            // An emptied line marks the record as dropped; the loop below skips it, so nothing is
            // erased while the indexes are in use.
            line.clear();
            continue;
        }
        // The record is cut just after the TAB before its last dat item, then closed with the new
        // path: "...\tdatOLD\t" becomes "...\tdatNEW\t". Anything that followed the old item goes
        // with it.
        const std::size_t dat = line.rfind("\tdat");
        line = line.substr(0, dat + 1) + "dat" + MakeRelativePath(found, doc.AppDir()) + "\t";
    }
    for (AnsiString& line : converted) {
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    // Components that did not convert are reported but do not fail the import; the rest still
    // opens.
    if (!conversion.failedClasses.empty()) {
        AnsiString text =
            Translate("Some items could not be opened", "Vissa saker kunde inte \xF6ppnas");
        for (const AnsiString& name : conversion.failedClasses)
            text += "\r\n" + name;
        doc.ShowMessage(text);
    }
    return true;
}

LayoutKind LayoutKindOfExtension(const std::filesystem::path& fileName) {
    const AnsiString ext = ExtensionOf(fileName);
    if (ext == ".lmm")
        return LayoutKind::PageTemplate;
    if (ext == ".lml")
        return LayoutKind::List;
    if (ext == ".lme")
        return LayoutKind::Label;
    if (ext == ".lmi")
        return LayoutKind::Interface;
    // Card is the answer for every other extension, .lma, .lmb, .lmc and .lay among them.
    return LayoutKind::Card;
}

void SetLayoutKind(LayoutDocument& doc, LayoutKind kind) {
    LayoutHeaderValues& h = doc.Header();
    // Each flag is assigned from a comparison, so at most one ends up true; a card is the kind
    // with all four false.
    h.FIsPageTemplate = kind == LayoutKind::PageTemplate;
    h.IsInterfaceLayout = kind == LayoutKind::Interface;
    h.IsListLayout = kind == LayoutKind::List;
    h.IsLabelLayout = kind == LayoutKind::Label;
    MagStripe() = MagStripeSettings{};
}

// Works in two phases. Up to the snapshot only local values are filled, so an early return has
// nothing to undo. After it the document is changed step by step, because the record reader works
// on the document, and a throw there must undo every change. The old objects are removed only when
// all lines have been read.
FileOutcome OpenLayout(LayoutDocument& doc, const std::filesystem::path& fileName,
                       const OpenProgress& progress) {
    FileOutcome outcome;
    if (!FileExists(fileName)) {
        outcome.error = TranslateFmt("The file %s does not exists.", "Filen %s finns inte.",
                                     PathText(fileName));
        return outcome;
    }
    const AnsiString ext = ExtensionOf(fileName);
    AnsiStringList lines;
    // Stays null for plain and old files, which then keep the document's present picture store.
    std::unique_ptr<ImageStore> store;
    FileKind kind = FileKind::Plain;
    try {
        if (IsPackedLayoutExtension(fileName)) {
            std::optional<std::string> bytes = ReadFileBytes(fileName);
            if (!bytes)
                throw LayoutFileNotOpened();
            UnpackedLayout unpacked = UnpackLayout(*bytes, true);
            store = std::make_unique<ImageStore>();
            store->EnsureImageStore(true);
            // A picture record without a name takes no picture; the factory leaves it out and
            // the open says so.
            lines = std::move(unpacked.lines);
            // The extension alone decides the file kind; pictures are stored only when the
            // contents really were packed.
            if (unpacked.packed) {
                for (const PackedPicture& picture : unpacked.pictures)
                    store->SaveToImageStore(picture.name, picture.bytes);
            }
            kind = FileKind::Packed;
        } else if (ext == ".lay") {
            AnsiString error;
            if (!ImportFormStreamLayout(doc, fileName, lines, error)) {
                outcome.error = error;
                return outcome;
            }
            kind = FileKind::ConvertedOld;
            // Bytes of which the converter makes nothing are no old layout.
            std::error_code ec;
            // file_size gives a huge number when it fails, which would pass the > 0 test, so the
            // error code is checked as well. An empty file is let through here and counts as a new
            // layout.
            if (lines.empty() && std::filesystem::file_size(fileName, ec) > 0 && !ec)
                throw LayoutFileError("the file holds no old layout",
                                      "filen innehåller ingen gammal layout");
        } else {
            std::optional<std::string> bytes = ReadFileBytes(fileName);
            if (!bytes)
                throw LayoutFileNotOpened();
            lines = SplitLayoutLinesBounded(*bytes);
        }
        // Applies to all three ways of reading, and has to come before the document is touched.
        if (!HoldsALayout(lines))
            throw LayoutFileError("no line of the file is a layout record",
                                  "ingen rad i filen är en layoutpost");
    } catch (const std::exception& e) {
        outcome.error = OpenFailedText(fileName, ShownReason(e));
        return outcome;
    }

    // Must be taken before the first change below, or a failed open would restore values of the
    // new layout.
    DocumentSnapshot snapshot(doc);
    std::unique_ptr<ImageStore> oldStore;
    if (store)
        oldStore = doc.ReplaceStore(std::move(store));
    const FileKind oldKind = doc.Header().FFileKind;
    doc.SetOpeningExtension(ext);
    doc.Header().FFileKind = kind;
    // Has to precede the reading, as the check for a missing list record depends on the kind. It
    // also empties the shared stripe settings, which the snapshot holds.
    SetLayoutKind(doc, LayoutKindOfExtension(fileName));
    if (doc.Header().IsListLayout) {
        // Nothing an earlier list left (a row count, a font height its record does not hold)
        // reaches this one; the dialog's orientation is kept for its next run.
        const int orientation = ListLayout().LastOrientationIndex;
        ListLayout() = ListLayoutSettings{};
        ListLayout().LastOrientationIndex = orientation;
    }
    doc.SetBackground("");
    const std::filesystem::path oldFile = doc.CurrentFile();
    doc.SetCurrentFile(fileName);
    std::vector<std::unique_ptr<LayoutObject>> objects;
    // Declared outside the try so that the catch can name the line; it counts from 0 and is shown
    // plus one.
    std::size_t lineNo = 0;
    if (progress.show)
        progress.show(Translate("Opening layout", "\xD6ppnar layout") + " " +
                          sys::FromNativePath(fileName.filename()),
                      static_cast<int>(lines.size()));
    // The destructor calls hide on each way out from here, so a new return needs no call of its
    // own. On success that comes after the layoutReplaced hook and the message on nameless
    // pictures.
    struct HideAtEnd {
        const OpenProgress& p;
        ~HideAtEnd() {
            if (p.hide)
                p.hide();
        }
    } hideAtEnd{progress};
    std::vector<std::size_t> nameless;
    bool listRecord = false;
    try {
        for (; lineNo < lines.size(); ++lineNo) {
            if (progress.step)
                progress.step();
            if (IsPictureWithoutName(lines[lineNo]))
                nameless.push_back(lineNo + 1);
            listRecord = listRecord || IsRecordOfType(lines[lineNo], "lob");
            std::unique_ptr<LayoutObject> object = ReadLayoutObject(doc, lines[lineNo]);
            // A line that yields no object is passed over; only an exception stops the open.
            if (object)
                objects.push_back(std::move(object));
        }
        // A list layout without its list record takes what an empty one gives, not what the
        // layout opened before left, so that it saves as it reads.
        if (doc.Header().IsListLayout && !listRecord)
            ReadListRecord(doc, "typlob\t");
    } catch (const std::exception& e) {
        snapshot.Restore(doc);
        doc.Header().FFileKind = oldKind;
        doc.SetCurrentFile(oldFile);
        // Null when the store was never replaced; the document's own store is then still in place.
        if (oldStore)
            doc.ReplaceStore(std::move(oldStore));
        outcome.error =
            OpenFailedText(fileName, Translate("line", "rad") + " " + std::to_string(lineNo + 1) +
                                         ": " + ShownReason(e));
        return outcome;
    }
    // All lines have been read, so the old objects can go. The new ones are added in the order of
    // their records.
    doc.Clear();
    for (auto& object : objects)
        doc.Add(std::move(object));
    // These kinds get a fixed default font whatever was set before; cards and page templates keep
    // the one the document has by now.
    if (doc.Header().IsInterfaceLayout) {
        doc.DefaultTextFont().SetName("Ms Sans Serif");
        doc.DefaultTextFont().SetSize(8);
    } else if (doc.Header().IsListLayout || doc.Header().IsLabelLayout) {
        doc.DefaultTextFont().SetName("Arial");
        doc.DefaultTextFont().SetSize(11);
    }
    // Comes after the objects and fonts are in place, so that a freshly opened layout counts as
    // unchanged.
    doc.SetModified(false);
    if (doc.Hooks().layoutReplaced)
        doc.Hooks().layoutReplaced();
    if (!nameless.empty())
        doc.ShowMessage(NamelessPicturesMessage(nameless));
    outcome.ok = true;
    return outcome;
}

FileOutcome SaveLayout(LayoutDocument& doc, const std::filesystem::path& target) {
    FileOutcome outcome;
    // The refusal is assigned and tested in one step; an empty text means the target may be
    // written.
    if (outcome.error = OldLayoutTargetError(target); !outcome.error.empty())
        return outcome;
    const AnsiString ext = ExtensionOf(target);
    if (ext != ".lma" && ext != ".lmb") {
        // Only .lma and .lmb keep the page template and back side. They are cleared before the
        // lines are built from the document.
        doc.Header().FPageTemplate.clear();
        doc.Header().FBackSide.clear();
    }
    try {
        // The full text exists before either writer is called, so a record that throws leaves the
        // target untouched.
        const AnsiString text = JoinLayoutLines(BuildLayoutLines(doc, ext));
        if (IsPackedLayoutExtension(target)) {
            PackSources sources;
            sources.store = &doc.Store();
            sources.backgroundPath = doc.Background().path;
            sources.hostDir = doc.AppDir();
            WritePackedLayout(target, text, sources);
        } else {
            WriteFileAtomically(target, text);
        }
    } catch (const std::exception& e) {
        outcome.error = SaveFailedText(target, ShownReason(e));
        return outcome;
    }
    // Set only after the write succeeded; from then on SaveMode::File writes to this path.
    doc.SetCurrentFile(target);
    doc.SetModified(false);
    outcome.ok = true;
    return outcome;
}

FileOutcome SaveLayout(LayoutDocument& doc, SaveMode mode, AnsiStringList* records,
                       const std::vector<LayoutObject*>& objects) {
    FileOutcome outcome;
    switch (mode) {
    case SaveMode::File:
        if (doc.CurrentFile().empty()) {
            outcome.error = "no file";
            return outcome;
        }
        // This mode returns the outcome of the file save directly; the other two fall out to the
        // common success below.
        return SaveLayout(doc, doc.CurrentFile());
    case SaveMode::Records:
        try {
            // Collected locally, so the caller's list is replaced only when every record could be
            // built. Objects with an empty record are skipped, so the list can be shorter than
            // Objects.
            AnsiStringList out;
            for (LayoutObject* object : objects) {
                AnsiString record = doc.ObjectRecord(*object);
                if (!record.empty())
                    out.push_back(std::move(record));
            }
            if (records != nullptr)
                *records = std::move(out);
        } catch (const std::exception& e) {
            outcome.error = e.what();
            return outcome;
        }
        break;
    case SaveMode::KeepRecords:
        if (!doc.KeepObjectRecords()) {
            outcome.error = "the records could not be kept";
            return outcome;
        }
        break;
    }
    outcome.ok = true;
    return outcome;
}

bool ResaveLayout(const std::filesystem::path& in, const std::filesystem::path& out,
                  std::string& error) {
    // The document is new, but the label sheet, list and stripe settings are the shared ones, so a
    // run changes those for the whole process.
    LayoutDocument doc;
    doc.Hooks().message = [](const AnsiString& text) {
        std::cerr << AnsiToQString(text).toStdString() << '\n';
    };
    doc.Hooks().askLogoPath = [](const AnsiString& missing) {
        std::cerr << AnsiToQString(Translate("Could not find", "Kunde inte hitta") + " " + missing)
                         .toStdString()
                  << '\n';
        // Nobody can be asked here; the empty answer makes the import drop the picture record.
        return AnsiString();
    };
    FileOutcome opened = OpenLayout(doc, in);
    if (!opened.ok) {
        error = AnsiToQString(opened.error).toStdString();
        return false;
    }
    FileOutcome saved = SaveLayout(doc, out);
    if (!saved.ok) {
        error = AnsiToQString(saved.error).toStdString();
        return false;
    }
    return true;
}

void NewCardLayout(LayoutDocument& doc) {
    // Existing objects and the card size stay as they are; only the kind and the stripe settings
    // change.
    SetLayoutKind(doc, LayoutKind::Card);
}

void NewPageTemplate(LayoutDocument& doc) {
    // The size is passed as text in millimetres, A4 upright. The hook comes last, when size,
    // objects and kind all fit together.
    doc.SetCardSizeMm("210", "297");
    doc.Clear();
    SetLayoutKind(doc, LayoutKind::PageTemplate);
    if (doc.Hooks().layoutReplaced)
        doc.Hooks().layoutReplaced();
}

void NewInterfaceLayout(LayoutDocument& doc) {
    SetLayoutKind(doc, LayoutKind::Interface);
    // The same font as OpenLayout sets for an interface layout; the two have to agree.
    doc.DefaultTextFont().SetName("Ms Sans Serif");
    doc.DefaultTextFont().SetSize(8);
}

LayoutTypeTools UpdateLayoutTypeTools(const LayoutDocument& doc) {
    LayoutTypeTools tools;
    tools.toCard = doc.Header().FIsPageTemplate;
    tools.toDataField = doc.Header().IsInterfaceLayout;
    tools.tbBarCodeM = !doc.Header().IsInterfaceLayout;
    tools.toPhoto = !doc.Header().IsInterfaceLayout;
    return tools;
}

int EncodingButtonImage() {
    // Reads the shared settings that SetLayoutKind empties, so directly after a change of kind the
    // answer is 24.
    const MagStripeSettings& mag = MagStripe();
    return !mag.MagTrack1.empty() || !mag.MagTrack2.empty() || !mag.MagTrack3.empty() ||
                   !mag.ChipLayoutName.empty()
               ? 4
               : 24;
}

} // namespace lm::editor
