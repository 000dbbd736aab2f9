// lmhost: a host harness that loads the plug-in with dlopen and calls its exports.
#include "platform/ole/shared/Bstr.h"
#include "platform/text/Cp1252.h"
#include "tools/lmhost/PluginApi.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

const char* kUsage = R"(usage: lmhost [options] COMMAND [ARGS] [+ COMMAND [ARGS] ...]

Loads lmPlugin_vEza.so with dlopen, as the host program does, and calls its exports.
Several commands joined by "+" run in one process, one after the other.

Commands:
  version                      dll_vEza_VersionInfo: print the version list
  settings get                 dll_vEza_Settings mode 1: print the settings text (TAB-separated)
  settings set TEXT            dll_vEza_Settings mode 2: hand the host's settings text over
  settings dialog              dll_vEza_Settings mode 0: the pad settings window; OK stores
                               the settings (exit 0), Cancel stores nothing (exit 1)
  edit-background              the same window, the host's only way to the pad's background:
                               its button "Ändra" opens the layout editor on
                               Direzivav_redist/back.lmb; OK there saves it and renders
                               Direzivav_redist/back.bmp, which the next capture shows on the pad
  params CODE [TEXT]           Dll_ParamsW: print the result and the text handed back
  register                     Dll_ParamsW 1: register the pad runtime
  device                       Dll_ParamsW 80: print the pad's device text
  diagnostics                  Dll_ParamsW 81: show the pad diagnostics
  info                         Dll_ParamsW 99 with Display=1: version list and information window
  capture file OUT             dll_vEza_GetSignature into the file OUT (format by extension)
  capture data FMT             dll_vEza_GetSignature as a data string of format FMT (bmp|jpg|gif)
  capture stream [--format bmp|jpg] -o FILE [--chunk N]
                               dll_vEza_GetSignatureStream, then dll_vEza_GetImageData in pieces
                               of N bytes (default 4096) into FILE, then dll_vEza_FreeImageData
  capture jpeg -o FILE         dll_vEza_CreateSignatureAsJpegData, dll_vEza_GetJpegData pieces,
                               dll_vEza_FreeJpegData

Options:
  --plugin PATH                the plug-in to load (default: lmPlugin_vEza.so beside lmhost)
  --pad none|replay:FILE|interactive
                               the simulated pad (sets LM_PAD_MODE)
  --registry FILE              the registry file (sets LM_REGISTRY)
  --help                       this text

Texts are read and printed as UTF-8. Exit status: 0 on success, 1 when an export reports
failure, 2 on a usage error or when a window is asked for without a display (DISPLAY or
WAYLAND_DISPLAY unset, a headless QT_QPA_PLATFORM, or LM_UI=console).
)";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A window was asked for where nobody can see it.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Refuses before the plug-in is asked to show a window that no one could answer.
void RequireDisplay(const std::string& what) {
    const std::string platform =
        EnvText("QT_QPA_PLATFORM").substr(0, EnvText("QT_QPA_PLATFORM").find(':'));
    std::string why;
    if (EnvText("LM_UI") == "console")
        why = "LM_UI=console";
    else if (platform == "offscreen" || platform == "minimal" || platform == "minimalegl" ||
             platform == "vnc")
        why = "QT_QPA_PLATFORM=" + platform;
    else if (platform.empty() && EnvText("DISPLAY").empty() && EnvText("WAYLAND_DISPLAY").empty())
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!why.empty())
        throw NoDisplay(what + " needs a display (" + why + ")");
}

// Wide strings the way a host holds them.
class Bstr {
public:
    explicit Bstr(const std::string& utf8 = {}) {
        const std::u16string wide = QString::fromStdString(utf8).toStdU16String();
        value_ = SysAllocStringLen(wide.data(), static_cast<std::uint32_t>(wide.size()));
    }
    ~Bstr() { SysFreeString(value_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR* ref() { return &value_; }
    std::string utf8() const {
        const std::u16string wide = lm::ole::BstrToU16(value_);
        return QString::fromStdU16String(wide).toStdString();
    }

private:
    BSTR value_ = nullptr;
};

// A length-prefixed 8-bit string in the host's code page.
std::vector<unsigned char> ShortText(const std::string& utf8) {
    const lm::AnsiString ansi = lm::Utf8ToAnsi(utf8);
    if (ansi.size() > 255)
        throw UsageError("a short text holds at most 255 characters");
    std::vector<unsigned char> out(1 + ansi.size());
    out[0] = static_cast<unsigned char>(ansi.size());
    std::copy(ansi.begin(), ansi.end(), out.begin() + 1);
    return out;
}

const std::string& Arg(const Args& args, std::size_t i, const char* what) {
    if (i >= args.size())
        throw UsageError(std::string("missing ") + what);
    return args[i];
}

void WriteFile(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Copies the image stream out in pieces, as a host does.
std::vector<char> ReadStream(std::int32_t (*read)(void*, std::int32_t), int chunk) {
    std::vector<char> bytes;
    std::vector<char> piece(static_cast<std::size_t>(chunk));
    for (;;) {
        const std::int32_t n = read(piece.data(), chunk);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + n);
    }
    return bytes;
}

int Params(const lmhost::PluginApi& api, std::int32_t code, const std::string& text) {
    Bstr params(text);
    const std::int32_t result = api.Dll_ParamsW(code, params.ref());
    std::cout << params.utf8() << "\n";
    std::cerr << "result: " << result << "\n";
    return result == 0 ? 0 : 1;
}

int SettingsDialog(const lmhost::PluginApi& api) {
    Bstr text;
    const std::int32_t result = api.Settings(0, text.ref());
    if (result)
        std::cout << text.utf8() << "\n";
    std::cerr << "result: " << (result ? "true" : "false") << "\n";
    return result ? 0 : 1;
}

int Settings(const lmhost::PluginApi& api, const Args& args) {
    const std::string& what = Arg(args, 1, "settings get|set|dialog");
    if (what == "get") {
        Bstr text;
        const std::int32_t result = api.Settings(1, text.ref());
        std::cout << text.utf8() << "\n";
        std::cerr << "result: " << (result ? "true" : "false") << "\n";
        return 0;
    }
    if (what == "set") {
        Bstr text(Arg(args, 2, "the settings text"));
        const std::int32_t result = api.Settings(2, text.ref());
        std::cerr << "result: " << (result ? "true" : "false") << "\n";
        return 0;
    }
    if (what == "dialog")
        return SettingsDialog(api);
    throw UsageError("settings get|set|dialog");
}

int Capture(const lmhost::PluginApi& api, const Args& args) {
    const std::string& what = Arg(args, 1, "capture file|data|stream|jpeg");
    if (what == "file") {
        const auto name = ShortText(Arg(args, 2, "the output file"));
        Bstr data;
        const std::int32_t ok = api.GetSignature(name.data(), data.ref());
        std::cerr << "result: " << (ok ? "true" : "false") << "\n";
        return ok ? 0 : 1;
    }
    if (what == "data") {
        const auto empty = ShortText("");
        Bstr data(Arg(args, 2, "the data format"));
        const std::int32_t ok = api.GetSignature(empty.data(), data.ref());
        if (ok)
            std::cout << data.utf8() << "\n";
        std::cerr << "result: " << (ok ? "true" : "false") << "\n";
        return ok ? 0 : 1;
    }
    if (what != "stream" && what != "jpeg")
        throw UsageError("capture file|data|stream|jpeg");
    std::string format = "jpg", output;
    int chunk = 4096;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--format" && what == "stream")
            format = Arg(args, ++i, "the format");
        else if (args[i] == "-o")
            output = Arg(args, ++i, "the output file");
        else if (args[i] == "--chunk")
            chunk = std::atoi(Arg(args, ++i, "the chunk size").c_str());
        else
            throw UsageError("unknown argument " + args[i]);
    }
    if (output.empty())
        throw UsageError("capture " + what + " needs -o FILE");
    if (chunk <= 0)
        throw UsageError("the chunk size must be positive");
    std::int32_t size;
    if (what == "stream") {
        const auto fmt = ShortText(format);
        size = api.GetSignatureStream(fmt.data());
    } else {
        size = api.CreateSignatureAsJpegData();
    }
    std::cerr << "size: " << size << "\n";
    if (size <= 0)
        return 1;
    const auto bytes = ReadStream(what == "stream" ? api.GetImageData : api.GetJpegData, chunk);
    (what == "stream" ? api.FreeImageData : api.FreeJpegData)();
    WriteFile(output, bytes);
    std::cout << output << "\n";
    return static_cast<std::int32_t>(bytes.size()) == size ? 0 : 1;
}

int RunCommand(const lmhost::PluginApi& api, const Args& args) {
    const std::string& command = args.at(0);
    if (command == "version") {
        Bstr info;
        api.VersionInfo(info.ref());
        std::cout << info.utf8() << "\n";
        return 0;
    }
    if (command == "settings")
        return Settings(api, args);
    if (command == "edit-background")
        return SettingsDialog(api);
    if (command == "params") {
        const std::string& code = Arg(args, 1, "the code");
        char* end = nullptr;
        const long value = std::strtol(code.c_str(), &end, 10);
        if (code.empty() || *end)
            throw UsageError("the code must be a number");
        return Params(api, static_cast<std::int32_t>(value), args.size() > 2 ? args[2] : "");
    }
    if (command == "register")
        return Params(api, 1, "");
    if (command == "device")
        return Params(api, 80, "");
    if (command == "diagnostics")
        return Params(api, 81, "");
    if (command == "info")
        return Params(api, 99, "Display=1\t");
    if (command == "capture")
        return Capture(api, args);
    throw UsageError("unknown command " + command);
}

} // namespace

int main(int argc, char** argv) {
    std::string plugin = lmhost::DefaultPluginPath();
    std::vector<Args> commands(1);
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (arg == "--plugin" && hasValue) {
                plugin = argv[++i];
            } else if (arg == "--pad" && hasValue) {
                setenv("LM_PAD_MODE", argv[++i], 1);
            } else if (arg == "--registry" && hasValue) {
                setenv("LM_REGISTRY", argv[++i], 1);
            } else if (arg == "+") {
                commands.emplace_back();
            } else {
                commands.back().push_back(arg);
            }
        }
        for (const auto& command : commands) {
            if (command.empty())
                throw UsageError("missing command");
            if (command[0] == "edit-background" ||
                (command[0] == "settings" && command.size() > 1 && command[1] == "dialog"))
                RequireDisplay(command[0] == "edit-background" ? "edit-background"
                                                               : "settings dialog");
        }
        const lmhost::PluginApi api = lmhost::LoadPlugin(plugin);
        int status = 0;
        for (const auto& command : commands) {
            status = RunCommand(api, command);
            if (status != 0)
                break;
        }
        return status;
    } catch (const NoDisplay& e) {
        std::cerr << "lmhost: " << e.what() << "\n";
        return 2;
    } catch (const UsageError& e) {
        std::cerr << "lmhost: " << e.what() << "\n(lmhost --help lists the commands)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "lmhost: " << e.what() << "\n";
        return 1;
    }
}
