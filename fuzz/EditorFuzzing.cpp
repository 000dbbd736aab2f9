/*
 * Lets a fuzz target run the editor with no screen and no user, and stops the run when a saved
 * layout does not survive being opened again. StartEditorFuzzing has to come first: it fills the
 * working folder path that the save check writes under and installs the ui service that answers at
 * once. The check then passes a layout from document to document through files on disk and
 * compares the bytes of two saves. Failures end in Fail, which aborts so that the fuzzer counts
 * the input as a crash.
 */
#include "fuzz/EditorFuzzing.h"

#include "editor/document/LayoutFiles.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

// Fontconfig keeps what it read of a font for the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name and drops each leak whose call stack matches
    // the pattern.
    return "leak:libfontconfig.so\n";
}

namespace lm::fuzz {
namespace {

// Answers every box with OK and cancels every dialog; the clipboard is the process's own.
class QuietUi : public ui::UiService {
public:
    int MessageBox(const ui::MessageBoxRequest&) override { return ui::IDOK; }
    int ExecModal(QDialog&) override { return QDialog::Rejected; }
    AnsiString BrowseForFolder(const AnsiString& start, bool& accepted) override {
        accepted = false;
        return start;
    }
};

// Empty until StartEditorFuzzing sets it; the save check builds its paths from it.
std::filesystem::path g_work;

void RemoveWorkFolder() {
    // The error_code overload is used because an exception leaving an exit handler would terminate
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(g_work, ec);
}

} // namespace

void StartEditorFuzzing() {
    // The last argument 0 keeps a value the caller has already set. Qt reads the platform when the
    // application is constructed, so this must come before it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", LM_SOURCE_DIR "/resources/fonts.conf", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "lmfuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data()))
        Fail("cannot create the working folder");
    g_work = pattern;
    std::atexit(RemoveWorkFolder);
    // Set only now because temp_directory_path reads TMPDIR: the folder itself is made in the
    // previous temporary directory, later ones inside it.
    setenv("TMPDIR", g_work.c_str(), 1);
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static QuietUi quiet;
    ui::SetUi(&quiet);
}

const std::filesystem::path& WorkFolder() {
    return g_work;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also sets the fail state, so this one test covers it too.
    if (!out)
        Fail("cannot write " + file.string());
}

std::string ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, with no error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrepareDocument(editor::LayoutDocument& doc, const std::filesystem::path& hostFolder) {
    doc.SetAppDir(sys::FromNativePath(hostFolder) + "/");
    doc.Hooks().message = [](const AnsiString&) {};
    doc.Hooks().askLogoPath = [](const AnsiString&) { return AnsiString(); };
}

AnsiStringList Records(editor::LayoutDocument& doc) {
    AnsiStringList out;
    for (const auto& object : doc)
        out.push_back(doc.ObjectRecord(*object));
    return out;
}

void Fail(const std::string& why, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", why.c_str(), detail.c_str());
    // An abort cannot be swallowed by a catch block on the way out, as an exception could.
    std::abort();
}

namespace {

// Saves Doc as the file, then opens that in Again; stops the run when the save fails after an
// earlier one held or when the file does not open with as many objects.
bool SaveAndOpen(editor::LayoutDocument& doc, const std::filesystem::path& file,
                 editor::LayoutDocument& again, bool mustSave) {
    std::filesystem::create_directories(file.parent_path());
    // Without this, a file left by an earlier input could be opened in place of the one saved now.
    std::filesystem::remove(file);
    const editor::FileOutcome saved = editor::SaveLayout(doc, file);
    if (!saved.ok) {
        if (mustSave)
            Fail("a layout the editor saved and opened again does not save: " + saved.error);
        return false;
    }
    PrepareDocument(again, std::filesystem::path(sys::NativePath(doc.AppDir())));
    const editor::FileOutcome opened = editor::OpenLayout(again, file);
    if (!opened.ok)
        Fail("what the editor saved does not open: " + opened.error, ReadFile(file));
    // Only the number of objects is compared here; differences in content show up in the byte
    // comparison of CheckSaveAndReopen.
    if (again.Count() != doc.Count())
        Fail("the saved layout opens with " + std::to_string(again.Count()) + " objects, not " +
                 std::to_string(doc.Count()),
             ReadFile(file));
    return true;
}

} // namespace

bool CheckSaveAndReopen(editor::LayoutDocument& doc, const std::string& name, bool sameKind) {
    // Each save gets its own folder under the same file name, so the extension stays the same and
    // no save overwrites one still to be compared.
    const std::filesystem::path saved = g_work / "saved";
    editor::LayoutDocument second;
    if (!SaveAndOpen(doc, saved / "first" / name, second, false))
        return false;
    editor::LayoutDocument third;
    SaveAndOpen(second, saved / "second" / name, third, true);
    std::filesystem::path a = saved / "first" / name;
    std::filesystem::path b = saved / "second" / name;
    if (!sameKind) {
        // The first save took the layout to the kind of its new extension; from there on the
        // saves are the same.
        editor::LayoutDocument fourth;
        SaveAndOpen(third, saved / "third" / name, fourth, true);
        // Moves the compared pair one save on, from first and second to second and third; a must
        // take b's path before b changes.
        a = b;
        b = saved / "third" / name;
    }
    const std::string first = ReadFile(a);
    const std::string second_ = ReadFile(b);
    if (first != second_)
        Fail("saving the reopened layout gives other bytes", first + "\n----\n" + second_);
    return true;
}

} // namespace lm::fuzz

// Every editor target starts the same way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once before the first input, so all inputs share one application and
    // one working folder.
    lm::fuzz::StartEditorFuzzing();
    return 0;
}
