/*
 * Hands a bitmap to an external decoder program by way of a PNG file and a shell pipe, and returns
 * the text printed. Both decode functions differ only in the command line they pass on; saving,
 * running and trimming are shared. A failed save, a failed start and a failing exit status give no
 * value.
 */
#include "tests/engine/barcodes/BarcodeDecoder.h"

#include "tests/support/TestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace lm::test {

namespace {

// Standard output of Command; none when it exits with a failure.
std::optional<std::string> Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    // The status is known only after the pipe has been read to its end, so output already
    // collected is dropped on failure.
    if (pclose(pipe) != 0)
        return std::nullopt;
    // Only line ends at the very end go; those between several decoded texts stay.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::optional<std::string> DecodeWith(const std::string& program, const gfx::Bitmap& bitmap) {
    // Must outlive the run, as the decoder reads the file inside it.
    TempFolder folder;
    const std::string file = (folder / "symbol.png").string();
    if (!bitmap.Image().save(QString::fromStdString(file), "PNG"))
        return std::nullopt;
    return Run(program + " '" + file + "' 2>/dev/null");
}

} // namespace

bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<std::string> DecodeLinear(const gfx::Bitmap& bitmap) {
    return DecodeWith("zbarimg -q --raw --nodbus", bitmap);
}

std::optional<std::string> DecodeDataMatrix(const gfx::Bitmap& bitmap) {
    return DecodeWith("dmtxread", bitmap);
}

} // namespace lm::test
