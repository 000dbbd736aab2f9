/*
 * Turns the command line into RenderOptions and writes the usage text, both from the one table
 * kOptions, so that the options accepted and the options described stay the same. ParseOptions
 * registers the table with the parser, lets help and version return early, then checks numbers and
 * copies the values into the result. Failures come back as an empty result with the reason in
 * error; nothing is printed here. Text values are taken as their original bytes through
 * RawArguments.
 */
#include "Options.h"

#include "platform/text/ShownText.h"
#include "tools/common/RawArguments.h"

#include <QCommandLineParser>
#include <QStringList>
#include <charconv>

namespace lm::tools {
namespace {

struct OptionSpec {
    // The same names go to the parser and to the help, where one letter gets "-" and anything
    // longer "--".
    QStringList names;
    const char* valueName; // empty for a switch
    const char* help;
};

// The order here is the order in the help. A new entry is accepted and described at once, but has
// no effect until ParseOptions copies it into RenderOptions. The limits quoted in the texts are
// plain words and must be kept in step with the checks.
const OptionSpec kOptions[] = {
    {{"o", "output"},
     "FILE",
     "the output: FILE.png, FILE.bmp or FILE.pdf, written under a temporary name and renamed "
     "when complete (a failed run leaves no file)"},
    {{"mode"},
     "N",
     "render mode: -1 or 2 print (default), 25 print, 4 preview, 1 print with placeholders, any "
     "other plain"},
    {{"size"},
     "WxH",
     "output size in pixels, each side 1 to 20000 and at most 100 megapixels in all (default: "
     "the card's size at --dpi)"},
    {{"dpi"},
     "N",
     "resolution, 1 to 3600 (default 96); the card at that resolution must stay within 100 "
     "megapixels (a CR80 card: up to 3600)"},
    {{"bpp"}, "1|24", "pixel format of a BMP or PNG (default 24)"},
    {{"invert"}, "", "invert the output (with --bpp 1: the pad's background form)"},
    {{"data"}, "FILE", "card data file instead of the one the layout names; must be readable"},
    {{"host-dir"}, "DIR", "the host program's folder (pictures, logo folders); sets LM_HOST_DIR"},
    {{"printer-name"}, "NAME", "the selected printer's name"},
    {{"dump-geometry"}, "", "print the card's placement and every object's rectangle"},
    {{"dump-records"}, "", "print every record read, TABs shown as \\t"},
    {{"dump-images"}, "", "print the embedded pictures with their names and sizes"},
    {{"h", "help"}, "", "this text"},
    {{"version"}, "", "print the program's version"},
};

std::string Quote(const QString& text) {
    return "\"" + ShownText(text).toStdString() + "\"";
}

// The whole text must be the number: "96" passes, while "96x" stops at the x and fails the ptr
// test. Empty text, a leading space or "+", and values too big for an int are refused too.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string UsageText() {
    std::string text = "usage: layout-render LAYOUT [-o out.png|out.bmp|out.pdf] [options]\n\n"
                       "Reads a layout file of any kind (plain, packed, old) and renders it with "
                       "its card data,\nor prints what was read.\n\nOptions:\n";
    for (const OptionSpec& spec : kOptions) {
        std::string left = "  ";
        for (const QString& name : spec.names)
            left += std::string(left.size() > 2 ? ", " : "") + (name.size() == 1 ? "-" : "--") +
                    name.toStdString();
        if (*spec.valueName)
            left += std::string(" ") + spec.valueName;
        // The help column starts at 23, so up to 22 characters leave at least one space. "  -o,
        // --output FILE" has 19 and shares its line with the help; a longer entry would get a line
        // to itself.
        if (left.size() > 22) {
            text += left + "\n";
            left.clear();
        }
        left.resize(23, ' ');
        std::string line = left;
        const std::string help = spec.help;
        for (std::size_t start = 0; start < help.size();) {
            std::size_t end = help.find(' ', start);
            if (end == std::string::npos)
                end = help.size();
            const std::string word = help.substr(start, end - start);
            // A line may reach 96 characters: at 90, a word of 5 still fits with its space, one of
            // 6 wraps. A size of 23 means no word is on the line yet, so an overlong word is
            // placed there rather than leaving a blank line.
            if (line.size() > 23 && line.size() + 1 + word.size() > 96) {
                text += line + "\n";
                line = std::string(23, ' ');
            }
            line += (line.size() > 23 ? " " : "") + word;
            // After the last word end is the length of the help, so start passes it and the loop
            // stops.
            start = end + 1;
        }
        text += line + "\n";
    }
    text += "\nExit status: 0 when drawn and written, 1 when the layout, its data or the output "
            "cannot be\nread, drawn or written (also when nothing of the card could be drawn), 2 "
            "on a usage\nerror.\n";
    return text;
}

// When help or version is set in the result, the other fields, layout included, were not filled
// in, so a caller must look at those two first.
std::optional<RenderOptions> ParseOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    QCommandLineParser parser;
    for (const OptionSpec& spec : kOptions) {
        QCommandLineOption option(spec.names, QString::fromUtf8(spec.help));
        // A value name is what makes the parser expect a value; without one the option is a
        // switch.
        if (*spec.valueName)
            option.setValueName(QString::fromUtf8(spec.valueName));
        parser.addOption(option);
    }
    const RawArguments raw(args);
    // The outcome is kept and judged only after help and version, so "--help" beside an unknown
    // option still gets the help.
    const bool parsed = parser.parse(raw.Decoded("layout-render"));
    RenderOptions options;
    options.help = parser.isSet("help");
    options.version = parser.isSet("version");
    if (options.help || options.version)
        return options;
    if (!parsed) {
        error = ShownText(parser.errorText()).toStdString();
        return std::nullopt;
    }
    // An option that was not given leaves out empty and counts as success, so the caller can tell
    // "not given" from any number.
    auto number = [&](const char* name, std::optional<int>& out) {
        if (!parser.isSet(name))
            return true;
        int n = 0;
        const QString text = parser.value(name);
        if (!ParseInt(text.toStdString(), n)) {
            error = std::string("--") + name + " needs a whole number, not " + Quote(text);
            return false;
        }
        out = n;
        return true;
    };
    // Stops at the first bad number, so error names that one. Any whole number is accepted for the
    // mode; the other two are checked below.
    if (!number("mode", options.mode) || !number("dpi", options.dpi) || !number("bpp", options.bpp))
        return std::nullopt;
    if (options.dpi && (*options.dpi < kMinDpi || *options.dpi > kMaxDpi)) {
        error = "--dpi is 1 to 3600, not " + std::to_string(*options.dpi);
        return std::nullopt;
    }
    if (options.bpp && *options.bpp != 1 && *options.bpp != 24) {
        error = "--bpp is 1 or 24, not " + std::to_string(*options.bpp);
        return std::nullopt;
    }
    // File names keep the bytes they were given as.
    auto text = [&](const char* name, std::optional<std::string>& out) {
        if (parser.isSet(name))
            out = raw.Bytes(parser.value(name));
    };
    // The size is passed on as text; its "WxH" form is not checked here.
    text("size", options.size);
    text("data", options.dataFile);
    text("host-dir", options.hostDir);
    text("printer-name", options.printerName);
    // Asking for "o" also finds "--output", as both names belong to one option.
    if (parser.isSet("o"))
        options.output = raw.Bytes(parser.value("o"));
    options.invert = parser.isSet("invert");
    options.dumpRecords = parser.isSet("dump-records");
    options.dumpImages = parser.isSet("dump-images");
    options.dumpGeometry = parser.isSet("dump-geometry");
    const QStringList positional = parser.positionalArguments();
    // Exactly one layout must remain; with two, the message quotes the second.
    if (positional.isEmpty()) {
        error = "no layout given";
        return std::nullopt;
    }
    if (positional.size() > 1) {
        error = "one layout only, not also " + Quote(positional[1]);
        return std::nullopt;
    }
    options.layout = raw.Bytes(positional[0]);
    return options;
}

} // namespace lm::tools
