/*
 * Holds the table of harness commands and the functions behind them, each of which calls exports
 * through PluginApi and returns 0 or 1 as its status. ParseGroup looks a command up with
 * FindCommand and checks the arguments against its row, so the functions index their arguments
 * without further tests. Data handed back by the plug-in goes to standard output, while results,
 * sizes and notes go to standard error, which keeps the output fit for piping. The two stream
 * commands share ReadStream and Store and differ in the exports they use.
 */
#include "tools/lmhost/Commands.h"

#include "engine/layout/LayoutRecordsFile.h"
#include "tools/lmhost/HostStrings.h"
#include "tools/lmhost/RegistryCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <iostream>
#include <string_view>

namespace lmhost {
namespace {

void PrintResult(bool ok) {
    std::cerr << "result: " << (ok ? "true" : "false") << "\n";
}

// Copies the image stream out in pieces, as a host does; the buffer is never larger than the
// stream.
std::vector<char> ReadStream(std::int32_t (*read)(void*, std::int32_t), std::int32_t chunk,
                             std::int32_t size) {
    // Needs a size above 0, which both callers check, and a chunk of at least 1, which ParseChunk
    // ensures for --chunk. A fetch that gives 0 or less ends the loop; reaching size does not, so
    // a longer stream is collected whole and then refused by Store.
    std::vector<char> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    // For a stream of 1000 bytes and a chunk of 4096 the buffer has 1000 bytes, so a huge --chunk
    // costs no memory.
    const std::int32_t piece = std::min(chunk, size);
    std::vector<char> buffer(static_cast<std::size_t>(piece));
    for (;;) {
        const std::int32_t n = read(buffer.data(), piece);
        if (n <= 0)
            break;
        // The count comes from the plug-in, so it is capped at the buffer's length; a larger one
        // would make the insert read past its end.
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + std::min(n, piece));
    }
    return bytes;
}

// The text goes in and the reply comes back through the same HostBstr. Success is 0 here, unlike
// the settings and signature exports, where a nonzero result means true. The reply is printed in
// either case, so a failure text is not lost.
int Params(const PluginApi& api, std::int32_t code, const std::string& text) {
    HostBstr params(text);
    const std::int32_t result = api.Dll_ParamsW(code, params.ref());
    std::cout << params.utf8() << "\n";
    std::cerr << "result: " << result << "\n";
    return result == 0 ? 0 : 1;
}

// Accepts negative codes but neither a leading "+" nor blanks, as from_chars takes neither.
// Reading into 64 bits lets 2147483648 be seen as out of range instead of being cut to 32 bits.
std::int32_t ParamsCode(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < INT32_MIN || value > INT32_MAX)
        throw UsageError("params needs a whole number from " + std::to_string(INT32_MIN) + " to " +
                         std::to_string(INT32_MAX) + " as its code");
    return static_cast<std::int32_t>(value);
}

// Does not look at any result of the export, so the status is 0 even when the text is empty.
int Version(const PluginApi& api, const Invocation&) {
    HostBstr info;
    api.VersionInfo(info.ref());
    std::cout << info.utf8() << "\n";
    return 0;
}

// Modes 1 and 2 return false by design; the note says so, so that it does not read as a fault.
void PrintByDesignResult(std::int32_t result, int mode, const char* done) {
    // The mode note appears only with a false result; a true one is printed bare.
    std::cerr << "result: " << (result ? "true" : "false");
    if (!result)
        std::cerr << " (mode " << mode << " always returns false; " << done << ")";
    std::cerr << "\n";
}

// The status stays 0 whatever the export returns, because false is the expected answer for mode 1.
// Whether settings are stored is told from the text instead.
int SettingsGet(const PluginApi& api, const Invocation&) {
    HostBstr text;
    const std::int32_t result = api.Settings(1, text.ref());
    const std::string settings = text.utf8();
    std::cout << settings << "\n";
    PrintByDesignResult(result, 1,
                        settings.empty() ? "no settings are stored, the defaults apply"
                                         : "the settings are printed above");
    return 0;
}

int SettingsSet(const PluginApi& api, const Invocation& invocation) {
    // The argument exists because the table row sets minArgs to 1.
    HostBstr text(invocation.args.at(0));
    PrintByDesignResult(api.Settings(2, text.ref()), 2,
                        "the settings are used until the plug-in is unloaded");
    return 0;
}

// The pad settings window; OK prints the settings it stored.
int SettingsDialog(const PluginApi& api, const Invocation&) {
    HostBstr text;
    // Here the result does decide the status, unlike in modes 1 and 2: false means nothing was
    // stored, so no text is printed and the status is 1. "settings dialog" and "edit-background"
    // both run this function.
    const std::int32_t result = api.Settings(0, text.ref());
    if (result)
        std::cout << text.utf8() << "\n";
    PrintResult(result);
    return result ? 0 : 1;
}

// Lets any code be tried by hand. The second argument is optional, so "params 80" makes the same
// call as "device".
int ParamsCommand(const PluginApi& api, const Invocation& invocation) {
    return Params(api, ParamsCode(invocation.args.at(0)),
                  invocation.args.size() > 1 ? invocation.args[1] : "");
}

int Register(const PluginApi& api, const Invocation&) {
    const int status = Params(api, 1, "");
    // Adds a report on the registry after a failure only; the status remains the one from Params.
    if (status != 0)
        ReportUnreadableRegistry(std::cerr);
    return status;
}
int Device(const PluginApi& api, const Invocation&) {
    return Params(api, 80, "");
}
int Diagnostics(const PluginApi& api, const Invocation&) {
    return Params(api, 81, "");
}
int Info(const PluginApi& api, const Invocation&) {
    // The text given in is a setting closed by a TAB. The reply takes its place in the HostBstr
    // and is printed by Params.
    return Params(api, 99, "Display=1\t");
}

// The plug-in writes the file itself, so the text it hands back is not printed and only the result
// is reported.
int CaptureFile(const PluginApi& api, const Invocation& invocation) {
    const auto name = ShortText(invocation.args.at(0), "the output file name");
    HostBstr data;
    const std::int32_t ok = api.GetSignature(name.data(), data.ref());
    PrintResult(ok);
    return ok ? 0 : 1;
}

int CaptureData(const PluginApi& api, const Invocation& invocation) {
    const auto empty = ShortText("", "the output file name");
    // Carries the format in and the data string out: after a successful call it no longer holds
    // "jpg" but the image data. That is why it is printed only when the call succeeded.
    HostBstr data(invocation.args.at(0));
    const std::int32_t ok = api.GetSignature(empty.data(), data.ref());
    if (ok)
        std::cout << data.utf8() << "\n";
    PrintResult(ok);
    return ok ? 0 : 1;
}

// Writes the fetched bytes when the whole stream came; a short stream leaves no file.
int Store(const Invocation& invocation, const std::vector<char>& bytes, std::int32_t size) {
    // Compared as 64-bit signed values, as the count is an unsigned size_t and size a signed
    // 32-bit number. With 900 of 1000 bytes fetched nothing is written and the status is 1; too
    // many bytes are refused just the same.
    if (static_cast<std::int64_t>(bytes.size()) != size) {
        std::cerr << "lmhost: the stream gave " << bytes.size() << " of " << size
                  << " bytes; nothing written\n";
        return 1;
    }
    // The output is dereferenced unchecked, so a command that ends here must have needsOutput set
    // in its row. The file name is printed only after the write, so a script can take it as the
    // sign of a finished file.
    lm::WriteFileAtomically(*invocation.output, std::string_view(bytes.data(), bytes.size()));
    std::cout << *invocation.output << "\n";
    return 0;
}

// The order is fixed: the first call makes the image and gives its size, the pieces are fetched
// next, and the plug-in's copy is freed last.
int CaptureStream(const PluginApi& api, const Invocation& invocation) {
    const auto format = ShortText(invocation.format.value_or("jpg"), "the format");
    const std::int32_t size = api.GetSignatureStream(format.data());
    std::cerr << "size: " << size << "\n";
    // With no image there is nothing to fetch, so the function leaves without calling ReadStream
    // or the free export.
    if (size <= 0)
        return 1;
    const auto bytes = ReadStream(api.GetImageData, invocation.chunk, size);
    // Can be freed before storing because bytes is a copy of its own. It also runs for a short
    // stream, since Store judges the length afterwards.
    api.FreeImageData();
    return Store(invocation, bytes, size);
}

// The same course as CaptureStream with its own three exports. They take no format, so the row
// leaves out kOptFormat and --format is refused for this command.
int CaptureJpeg(const PluginApi& api, const Invocation& invocation) {
    const std::int32_t size = api.CreateSignatureAsJpegData();
    std::cerr << "size: " << size << "\n";
    if (size <= 0)
        return 1;
    const auto bytes = ReadStream(api.GetJpegData, invocation.chunk, size);
    api.FreeJpegData();
    return Store(invocation, bytes, size);
}

// The order of the rows is the order in the help text. A name has one or two words joined by a
// single blank, as FindCommand tries no more than two. The synopsis serves both the help and the
// messages on wrong argument counts, so it must agree with minArgs and maxArgs, and options must
// hold the bit of each option the function reads.
const std::array kCommands = {
    CommandSpec{.name = "version",
                .synopsis = "",
                .help = "dll_vEza_VersionInfo: print the version list",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = Version},
    CommandSpec{.name = "settings get",
                .synopsis = "",
                .help = "dll_vEza_Settings mode 1: print the settings text (TABs)",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = SettingsGet},
    CommandSpec{.name = "settings set",
                .synopsis = "TEXT",
                .help = "dll_vEza_Settings mode 2: hand the host's settings over",
                .minArgs = 1,
                .maxArgs = 1,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = SettingsSet},
    CommandSpec{.name = "settings dialog",
                .synopsis = "",
                .help =
                    "dll_vEza_Settings mode 0: the pad settings window; OK stores the settings and "
                    "prints them (exit 0), Cancel stores nothing (exit 1)",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = true,
                .run = SettingsDialog},
    CommandSpec{
        .name = "edit-background",
        .synopsis = "",
        .help = "the same window, the host's only way to the pad's background: its button "
                "\"Ändra\" opens the layout editor on Direzivav_redist/back.lmb; OK there saves "
                "it and renders Direzivav_redist/back.bmp, which the next capture shows on the pad",
        .minArgs = 0,
        .maxArgs = 0,
        .options = 0,
        .needsOutput = false,
        .needsDisplay = true,
        .run = SettingsDialog},
    CommandSpec{.name = "params",
                .synopsis = "CODE [TEXT]",
                .help = "Dll_ParamsW: print the result and the text handed back",
                .minArgs = 1,
                .maxArgs = 2,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = ParamsCommand},
    CommandSpec{.name = "register",
                .synopsis = "",
                .help = "Dll_ParamsW 1: register the pad runtime",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = Register},
    CommandSpec{.name = "device",
                .synopsis = "",
                .help = "Dll_ParamsW 80: print the pad's device text",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = Device},
    CommandSpec{.name = "diagnostics",
                .synopsis = "",
                .help = "Dll_ParamsW 81: show the pad diagnostics",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = Diagnostics},
    CommandSpec{.name = "info",
                .synopsis = "",
                .help = "Dll_ParamsW 99 with Display=1: version list and information window",
                .minArgs = 0,
                .maxArgs = 0,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = Info},
    CommandSpec{.name = "capture file",
                .synopsis = "OUT",
                .help = "dll_vEza_GetSignature into the file OUT (format by extension)",
                .minArgs = 1,
                .maxArgs = 1,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = CaptureFile},
    CommandSpec{.name = "capture data",
                .synopsis = "FMT",
                .help = "dll_vEza_GetSignature as a data string of format FMT (bmp|jpg|gif)",
                .minArgs = 1,
                .maxArgs = 1,
                .options = 0,
                .needsOutput = false,
                .needsDisplay = false,
                .run = CaptureData},
    CommandSpec{.name = "capture stream",
                .synopsis = "[--format bmp|jpg] -o FILE [--chunk N]",
                .help = "dll_vEza_GetSignatureStream (default jpg), then dll_vEza_GetImageData in "
                        "pieces of N bytes into FILE, then dll_vEza_FreeImageData",
                .minArgs = 0,
                .maxArgs = 0,
                .options = kOptFormat | kOptOutput | kOptChunk,
                .needsOutput = true,
                .needsDisplay = false,
                .run = CaptureStream},
    CommandSpec{.name = "capture jpeg",
                .synopsis = "-o FILE [--chunk N]",
                .help =
                    "dll_vEza_CreateSignatureAsJpegData, dll_vEza_GetJpegData pieces into FILE, "
                    "dll_vEza_FreeJpegData",
                .minArgs = 0,
                .maxArgs = 0,
                .options = kOptOutput | kOptChunk,
                .needsOutput = true,
                .needsDisplay = false,
                .run = CaptureJpeg},
};

} // namespace

// The span looks into the static table, so it and pointers to its rows stay valid for the whole
// run.
std::span<const CommandSpec> Commands() {
    return kCommands;
}

// Tries two words before one, so a two-word name wins over a one-word name that starts the same.
// For "params 80" it first seeks "params 80", finds no row, then matches "params" and sets used to
// 1; "settings get" gives 2. Names must match exactly, including case. When nothing fits, used
// keeps its old value and the result is null.
const CommandSpec* FindCommand(const std::vector<std::string>& words, std::size_t& used) {
    for (std::size_t count : {std::size_t(2), std::size_t(1)}) {
        // A single word such as "version" skips the first pass, which would otherwise read a
        // second word that is not there.
        if (words.size() < count)
            continue;
        std::string name = words[0];
        for (std::size_t i = 1; i < count; ++i)
            name += " " + words[i];
        for (const CommandSpec& spec : kCommands) {
            if (name == spec.name) {
                used = count;
                return &spec;
            }
        }
    }
    return nullptr;
}

} // namespace lmhost
