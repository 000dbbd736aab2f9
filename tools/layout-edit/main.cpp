// layout-edit: opens the layout editor on one layout, as the plug-in does, or re-saves a
// layout through the editor's own reader and writer without a window.
#include "GrabbingUi.h"

#include "editor/document/LayoutFiles.h"
#include "editor/window/EditLayout.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ShownText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/EventBarrier.h"
#include "platform/ui/UiService.h"
#include "tools/common/FileChecks.h"
#include "tools/common/QuietQt.h"
#include "tools/common/RawArguments.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// File names as the system gave them (bytes, not necessarily UTF-8).
struct Arguments {
    // Never left empty by a run without a LAYOUT: Parse then puts "new.lma" here.
    std::string layout;
    // Empty means that the editor window is used; main chooses between ResaveLayout and Edit by
    // this field alone.
    std::string saveAs;
    QString grabTo;
};

// An empty result means the run is over and exitCode holds its status: kOk after help or version,
// kUsage after a mistake. The parser works on decoded text, while the file names that are kept go
// back through raw.Bytes.
std::optional<Arguments> Parse(const lm::tools::RawArguments& raw, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Opens the layout editor on LAYOUT (the same editing dialog the plug-in shows).\n"
        "OK saves the layout to LAYOUT, Cancel leaves the file as it was. A LAYOUT that does\n"
        "not exist starts a new layout of the kind its extension names (.lmi interface,\n"
        ".lml list, .lme label sheet, .lmm print template, any other a card layout); without\n"
        "LAYOUT a new card layout is saved to new.lma in the current folder. An old layout\n"
        "(.lay) is opened and converted, never written: OK saves it beside it as NAME.lma.\n"
        "Exit status: 0 saved, 1 cancelled or failed, 2 usage error or no display."));
    // Our own help option: Qt's would add --help-all, which this parser does not answer.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options.")));
    // Qt registers this as -v and --version, the two spellings main also looks for before the
    // application exists.
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("LAYOUT"), QStringLiteral("the layout file"),
                                 QStringLiteral("[LAYOUT]"));
    const QCommandLineOption saveAs(
        QStringLiteral("save-as"),
        QStringLiteral("Without a window: read LAYOUT and write it to OUT with the editor's "
                       "writer; the extension of OUT chooses plain or packed (never .lay)."),
        QStringLiteral("OUT"));
    const QCommandLineOption grabTo(
        QStringLiteral("grab-to"),
        QStringLiteral("Show the window, save PREFIX-window.png and PREFIX-card.png once it "
                       "is drawn, and close it as Cancel (for checks on a virtual display)."),
        QStringLiteral("PREFIX"));
    parser.addOption(saveAs);
    parser.addOption(grabTo);
    // parse() reports a mistake to the caller, where process() would end the program itself. As
    // this check comes before the one for help, an unknown option beside --help is still a usage
    // error.
    if (!parser.parse(raw.Decoded(QStringLiteral("layout-edit")))) {
        std::cerr << "layout-edit: " << parser.errorText().toStdString() << "\n";
        exitCode = kUsage;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::cout << parser.helpText().toStdString();
        exitCode = kOk;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::cout << "layout-edit " << LM_VERSION << "\n";
        exitCode = kOk;
        return std::nullopt;
    }
    const QStringList positional = parser.positionalArguments();
    // Two cases share this exit: more than one layout, and --save-as with nothing to read. The
    // "new.lma" default below is for the window only.
    if (positional.size() > 1 || (parser.isSet(saveAs) && positional.isEmpty())) {
        std::cerr << "layout-edit: "
                  << (positional.size() > 1 ? "one layout at a time" : "--save-as needs a LAYOUT")
                  << "\n"
                  << parser.helpText().toStdString();
        exitCode = kUsage;
        return std::nullopt;
    }
    // The ending is compared without regard to case, so "OLD.LAY" is refused too, before any file
    // is touched.
    if (parser.isSet(saveAs) &&
        parser.value(saveAs).endsWith(QStringLiteral(".lay"), Qt::CaseInsensitive)) {
        std::cerr << "layout-edit: --save-as: old layouts (.lay) are never written; save as "
                     ".lma, .lmb or another current format\n";
        exitCode = kUsage;
        return std::nullopt;
    }
    Arguments args;
    args.layout = positional.isEmpty() ? std::string("new.lma") : raw.Bytes(positional.first());
    if (parser.isSet(saveAs))
        args.saveAs = raw.Bytes(parser.value(saveAs));
    // The value is empty when the option is absent, which Edit reads as an ordinary session. It
    // stays a QString because GrabbingUi builds its picture names from it.
    args.grabTo = parser.value(grabTo);
    return args;
}

// A folder named as the layout is said to be one.
bool IsFolder(const std::string& layout) {
    // Compares with the exact text UnreadableReason returns, so the two must be changed together.
    // Any other reason gives false here; a missing file must pass, because Edit starts a new
    // layout for it.
    if (lm::tools::UnreadableReason(layout) != "it is a folder")
        return false;
    std::cerr << "layout-edit: cannot open " << lm::ShownText(layout) << ": it is a folder\n";
    return true;
}

// Runs one window session, real or grabbed, and turns its outcome into an exit status. The checks
// on the name come first, so a refused name never opens a window.
int Edit(const Arguments& args) {
    if (IsFolder(args.layout))
        return kFailed;
    // The editor names its files in Windows-1252; a name that is not such text cannot be
    // opened and saved again under the same name.
    const lm::AnsiString layout = lm::QStringToAnsi(QString::fromStdString(args.layout));
    // The name has been through UTF-8 decoding and Windows-1252, and is now turned back into a
    // path. Only a name that survives this round trip unchanged goes on; otherwise the editor
    // would work on a different file than the one named.
    if (lm::sys::NativePath(layout) != std::filesystem::path(args.layout)) {
        std::cerr << "layout-edit: the editor cannot open " << lm::ShownText(args.layout)
                  << ": the name is not UTF-8 text the editor can keep; rename the file, or "
                     "convert it with --save-as\n";
        return kFailed;
    }
    std::error_code ec;
    // With the error code passed in, a failing query gives false instead of throwing. The result
    // decides below whether the editor gets a name to open or an empty one, which starts a new
    // layout.
    const bool exists = std::filesystem::exists(args.layout, ec);
    std::optional<lm::tools::GrabbingUi> grabbing;
    // Declared after grabbing, so it is destroyed first, while the service it was given still
    // exists. Without --grab-to both stay empty and the ui service already in place is used.
    std::optional<lm::ui::ScopedUi> scope;
    if (!args.grabTo.isEmpty()) {
        grabbing.emplace(args.grabTo);
        scope.emplace(*grabbing);
    }
    // An old layout is saved beside it in the current format.
    const std::filesystem::path target = lm::editor::CurrentFormatTarget(args.layout);
    // A target equal to the given path means the file is saved in place. For "card.lay" the target
    // is "card.lma", so the user is told before the window opens and again once it is saved.
    const bool converting = target != std::filesystem::path(args.layout);
    if (converting)
        std::cerr << "layout-edit: " << lm::ShownText(args.layout)
                  << " is an old layout and is never written; OK saves it as "
                  << lm::ShownText(target.string()) << "\n";
    // The first argument is what to read, the second where OK writes; they differ for an old
    // layout and for a new one.
    const bool saved =
        lm::editor::EditLayout(exists ? layout : lm::AnsiString(), lm::sys::FromNativePath(target));
    // The status is 1 even when both pictures were written, so a script calling this has to look
    // at the message or the files to tell success from failure.
    if (grabbing) {
        if (!grabbing->grabbed())
            std::cerr << "layout-edit: could not save the pictures " << args.grabTo.toStdString()
                      << "-window.png and -card.png\n";
        return kFailed; // the window was closed as Cancel
    }
    if (saved && converting)
        std::cerr << "layout-edit: saved as " << lm::ShownText(target.string()) << "\n";
    return saved ? kOk : kFailed;
}

} // namespace

int main(int argc, char** argv) {
    lm::tools::DropRuntimeFolderWarning();
    // The platform must be known before the application object is built, and Parse runs only after
    // that, so the raw arguments are scanned here. The prefix test covers "--save-as OUT" as well
    // as "--save-as=OUT". The scan settles the platform and the display check; Parse still decides
    // what is done.
    const bool wantsWindow = [&] {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with("--save-as") ||
                std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h" ||
                std::string_view(argv[i]) == "--version" || std::string_view(argv[i]) == "-v")
                return false;
        return true;
    }();
    // A window needs a display; everything else runs on the offscreen platform. Without a
    // display the arguments are still checked first, so a usage error is named as such.
    const bool noDisplay = wantsWindow && !lm::ui::HasInteractiveDisplay();
    // Qt reads QT_QPA_PLATFORM while the application is constructed, so it has to be set by now.
    // Without a display any earlier value is overridden; for a run without a window a value set by
    // the user is kept.
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (!wantsWindow && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    lm::ui::GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("layout-edit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LM_VERSION));
    int exitCode = kOk;
    const std::optional<Arguments> args =
        Parse(lm::tools::RawArguments(std::vector<std::string>(argv + 1, argv + argc)), exitCode);
    if (!args)
        return exitCode;
    // Reached only with valid arguments, since Parse has already dealt with mistakes. The
    // offscreen platform served for parsing; opening the editor on it would leave a window nobody
    // can answer.
    if (noDisplay) {
        std::cerr << "layout-edit: no display to show the editor on (set DISPLAY, or use "
                     "--save-as to convert without a window)\n";
        return kUsage;
    }
    // Exceptions from reading, editing or writing end as a message and status 1 instead of
    // terminating the program.
    try {
        if (!args->saveAs.empty()) {
            // Messages go to standard error and never wait for an answer.
            lm::ui::ConsoleUiService console(std::cerr);
            // Installed before the layout is read, so that messages raised on the way reach the
            // console service; it goes out of scope before console does.
            lm::ui::ScopedUi scope(console);
            if (IsFolder(args->layout))
                return kFailed;
            std::string error;
            if (!lm::editor::ResaveLayout(args->layout, args->saveAs, error)) {
                std::cerr << "layout-edit: " << lm::ShownText(error) << "\n";
                return kFailed;
            }
            return kOk;
        }
        return Edit(*args);
    } catch (const std::exception& e) {
        std::cerr << "layout-edit: " << e.what() << "\n";
        return kFailed;
    }
}
