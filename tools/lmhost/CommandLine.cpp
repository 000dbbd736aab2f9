/*
 * Turns the argument list into a CommandLine and builds the help text. ParseCommandLine splits the
 * arguments at each "+" and hands every group to ParseGroup, which runs its own Qt parser, merges
 * the host options into the shared CommandLine and appends one checked command. Faults travel as
 * UsageError; the first is held back until all groups are read, so that a later --help can still
 * win. The kOptions table feeds both the parser and the help, and the command table from
 * Commands.h supplies names, argument counts and permitted options.
 */
#include "tools/lmhost/CommandLine.h"

#include "platform/text/ShownText.h"
#include "tools/lmhost/HostStrings.h"

#include <QCommandLineParser>
#include <QStringList>
#include <charconv>
#include <climits>

namespace lmhost {
namespace {

// One row serves AddOptions and HelpText alike, so an option added to the table is parsed and
// documented together.
struct OptionSpec {
    QStringList names;
    const char* valueName; // empty for a switch
    const char* help;
};

// Names within a row are aliases: a value given with --output is found under "o" as well. A new
// command option also needs a row in the own table of ParseGroup, or it would be accepted for
// every command.
const OptionSpec kOptions[] = {
    {{"plugin"},
     "PATH",
     "the plug-in to load (default: lmPlugin_vEza.so beside lmhost, else in the "
     "installed plug-in folder)"},
    {{"pad"},
     "MODE",
     "the simulated pad, sets LM_PAD_MODE: none (no pad), replay (the built-in sample "
     "signature), replay:FILE (the strokes of FILE), interactive (a signing window; needs a "
     "display). Default: $LM_PAD_MODE, else padmode.txt in the runtime folder, else replay"},
    {{"registry"}, "FILE", "the registry file (sets LM_REGISTRY)"},
    {{"format"}, "bmp|jpg", "capture stream: the stream's format (default jpg)"},
    {{"o", "output"},
     "FILE",
     "capture stream, capture jpeg: the output file, written under a temporary name and "
     "renamed when complete"},
    {{"chunk"},
     "N",
     "capture stream, capture jpeg: bytes per fetch, 1 to 2147483647 (default 4096)"},
    {{"h", "help"}, "", "this text"},
    {{"version"}, "", "print the harness's version"},
};

// Passes user text through ShownText before it lands in a message, and returns UTF-8.
std::string Quote(const QString& text) {
    return "\"" + lm::ShownText(text).toStdString() + "\"";
}

void AddOptions(QCommandLineParser& parser) {
    for (const OptionSpec& spec : kOptions) {
        QCommandLineOption option(spec.names, QString::fromUtf8(spec.help));
        // Without a value name Qt treats the option as a switch and takes no value for it.
        if (*spec.valueName)
            option.setValueName(QString::fromUtf8(spec.valueName));
        parser.addOption(option);
    }
}

// The number is read as 64 bits so that 3000000000 is parsed and then refused by the range check
// rather than wrapping. The whole text must be consumed: "4096x" stops at the x, and an empty text
// fails in from_chars. The lower bound of 1 matters because ReadStream sizes its buffer from this
// value.
std::int32_t ParseChunk(const QString& text) {
    const std::string value = text.toStdString();
    std::int64_t n = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, n);
    if (ec != std::errc() || ptr != end || n < 1 || n > INT32_MAX)
        throw UsageError("--chunk needs a whole number from 1 to 2147483647, not " + Quote(text));
    return static_cast<std::int32_t>(n);
}

// Reads one "+" group into Line.
void ParseGroup(const std::vector<std::string>& group, CommandLine& line) {
    // A fresh parser for each group keeps --format, -o and --chunk from leaking into the next
    // command.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    AddOptions(parser);
    // QCommandLineParser takes the first entry as the program name and skips it, so a placeholder
    // must stand there.
    QStringList args{"lmhost"};
    for (const std::string& arg : group)
        args << QString::fromStdString(arg);
    const bool parsed = parser.parse(args);
    // Taken over before the parse fault is thrown, because ParseCommandLine lets these two flags
    // win even when their group is faulty. The "or" keeps a flag set by an earlier group.
    line.help = line.help || parser.isSet("help");
    line.version = line.version || parser.isSet("version");
    if (!parsed)
        throw UsageError(lm::ShownText(parser.errorText()).toStdString());
    // Host options may stand in any group; when two groups give the same one, the later group
    // overwrites the earlier.
    for (const char* name : {"plugin", "pad", "registry"}) {
        if (!parser.isSet(name))
            continue;
        const std::string value = parser.value(name).toStdString();
        (std::string_view(name) == "plugin" ? line.plugin
         : std::string_view(name) == "pad"  ? line.pad
                                            : line.registry) = value;
    }
    if (line.pad && !IsPadMode(*line.pad))
        throw UsageError("--pad is none, replay, replay:FILE or interactive, not " +
                         Quote(QString::fromStdString(*line.pad)));

    std::vector<std::string> words;
    for (const QString& word : parser.positionalArguments())
        words.push_back(word.toStdString());
    // An empty group is fine beside --help or --version, as in "lmhost --help". Otherwise it is a
    // fault, which also covers a "+" with nothing after it.
    if (words.empty()) {
        if (line.help || line.version)
            return;
        throw UsageError("missing command");
    }
    std::size_t used = 0;
    const CommandSpec* spec = FindCommand(words, used);
    if (!spec) {
        // A known first word: name the second words it takes.
        std::string seconds;
        // For "settings foo" this collects "get|set|dialog", giving: settings needs
        // get|set|dialog, not "foo". The space after the first word stops it from matching longer
        // words that merely begin alike.
        for (const CommandSpec& known : Commands()) {
            const std::string knownName = known.name;
            if (knownName.starts_with(words[0] + " "))
                seconds += (seconds.empty() ? "" : "|") + knownName.substr(words[0].size() + 1);
        }
        if (!seconds.empty())
            throw UsageError(words[0] + " needs " + seconds +
                             (words.size() > 1 ? ", not " + Quote(QString::fromStdString(words[1]))
                                               : std::string()));
        throw UsageError("unknown command " + Quote(QString::fromStdString(words[0])));
    }
    Invocation invocation;
    invocation.name = spec->name;
    // FindCommand has set used to the number of words in the name. For "params 80 x" it is 1, so
    // the arguments are "80" and "x".
    invocation.args.assign(words.begin() + std::ptrdiff_t(used), words.end());
    const std::string name = spec->name;
    if (invocation.args.size() < spec->minArgs)
        throw UsageError(name + " needs " + spec->synopsis);
    // Indexing with maxArgs picks the first surplus argument for the message; the size check just
    // made keeps it in range.
    if (invocation.args.size() > spec->maxArgs)
        throw UsageError(
            name + " takes " +
            (spec->maxArgs == 0 ? std::string("no arguments") : std::string(spec->synopsis)) +
            ", not " + Quote(QString::fromStdString(invocation.args[spec->maxArgs])));
    const struct {
        const char* option;
        const char* shown;
        unsigned bit;
    } own[] = {{"format", "--format", kOptFormat},
               {"o", "-o", kOptOutput},
               {"chunk", "--chunk", kOptChunk}};
    // Each command carries a bit mask of the options it takes. "capture jpeg --format bmp" fails
    // here, as that row lacks kOptFormat.
    for (const auto& o : own)
        if (parser.isSet(o.option) && !(spec->options & o.bit))
            throw UsageError(std::string(o.shown) + " is not an option of " + name);
    if (parser.isSet("format")) {
        const QString format = parser.value("format");
        // Case does not matter in the check, but the text is passed on as typed, so "BMP" stays
        // "BMP".
        if (format.compare("bmp", Qt::CaseInsensitive) != 0 &&
            format.compare("jpg", Qt::CaseInsensitive) != 0)
            throw UsageError("--format is bmp or jpg, not " + Quote(format));
        invocation.format = format.toStdString();
    }
    if (parser.isSet("o"))
        invocation.output = parser.value("o").toStdString();
    if (parser.isSet("chunk"))
        invocation.chunk = ParseChunk(parser.value("chunk"));
    // An empty file name counts as missing. Store relies on this check when it dereferences the
    // output without testing it.
    if (spec->needsOutput && (!invocation.output || invocation.output->empty()))
        throw UsageError(name + " needs -o FILE");
    // Reached only when the whole group is valid. The stored pointer leads into the static command
    // table, so it stays good for the whole run.
    line.commands.emplace_back(spec, std::move(invocation));
}

} // namespace

// Case is ignored. "replay:" has 7 characters, so the size test demands at least one character of
// file name after it; whether the file exists is not checked.
bool IsPadMode(const std::string& mode) {
    const QString word = QString::fromStdString(mode);
    for (const char* known : {"none", "replay", "interactive"})
        if (word.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return word.startsWith(QLatin1String("replay:"), Qt::CaseInsensitive) && word.size() > 7;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Starting with one group makes an empty command line yield "missing command" instead of an
    // empty result.
    std::vector<std::vector<std::string>> groups(1);
    // Only a lone "+" splits, and it does so before Qt sees the arguments. A "+" after "--"
    // therefore still starts a new group, and "--" ends options just within its own group.
    for (const std::string& arg : args) {
        if (arg == "+")
            groups.emplace_back();
        else
            groups.back().push_back(arg);
    }
    // --help and --version win over every other fault of the line.
    std::optional<UsageError> first;
    // The loop goes on after a fault so that --help in a later group is still seen.
    for (const auto& group : groups) {
        try {
            ParseGroup(group, line);
        } catch (const UsageError& e) {
            if (!first)
                first = e;
        }
    }
    // In this case the commands may be incomplete, as faulty groups add nothing.
    if (line.help || line.version)
        return line;
    if (first)
        throw *first;
    return line;
}

std::string HelpText() {
    std::string text =
        "usage: lmhost [options] COMMAND [ARGS] [+ COMMAND [ARGS] ...]\n\n"
        "Loads lmPlugin_vEza.so with dlopen, as the host program does, and calls its exports.\n"
        "Several commands joined by \"+\" run in one process, one after the other; options may\n"
        "stand anywhere (\"--\" ends them).\n\nCommands:\n";
    // Lays out one entry: the left text padded to 31 columns, then the description. A left text
    // over 30 characters gets a line to itself, as "capture stream" with its synopsis does, and
    // the description starts below it. Widths count bytes, so a letter such as "Ä" takes two.
    auto column = [&](std::string left, const std::string& right) {
        left = "  " + left;
        if (left.size() > 30) {
            text += left + "\n";
            left.clear();
        }
        left.resize(31, ' ');
        // Words of Right wrapped at 96 columns.
        std::string lineText = left;
        std::size_t start = 0;
        while (start < right.size()) {
            std::size_t end = right.find(' ', start);
            if (end == std::string::npos)
                end = right.size();
            const std::string word = right.substr(start, end - start);
            // The first condition is false while the line holds only padding, so a word too long
            // for the column is still placed, without an empty line before it.
            if (lineText.size() > 31 && lineText.size() + 1 + word.size() > 96) {
                text += lineText + "\n";
                lineText = std::string(31, ' ');
            }
            lineText += (lineText.size() > 31 ? " " : "") + word;
            start = end + 1;
        }
        text += lineText + "\n";
    };
    for (const CommandSpec& spec : Commands()) {
        std::string left = spec.name;
        if (*spec.synopsis)
            left += std::string(" ") + spec.synopsis;
        column(left, spec.help);
    }
    text += "\nOptions:\n";
    for (const OptionSpec& spec : kOptions) {
        std::string left;
        // One-letter names get a single dash and longer ones two, which gives "-o, --output FILE".
        for (const QString& name : spec.names)
            left += (left.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") +
                    name.toStdString();
        if (*spec.valueName)
            left += std::string(" ") + spec.valueName;
        column(left, spec.help);
    }
    text += "\nTexts are read and printed as UTF-8. File names and formats handed to the plug-in\n"
            "as 8-bit texts must fit the host's code page (Windows-1252); others are refused.\n"
            "Exit status: 0 on success, 1 when an export reports failure, 2 on a usage error or\n"
            "when a window is asked for without a display (DISPLAY or WAYLAND_DISPLAY unset, a\n"
            "headless QT_QPA_PLATFORM, or LM_UI=console).\n";
    return text;
}

} // namespace lmhost
