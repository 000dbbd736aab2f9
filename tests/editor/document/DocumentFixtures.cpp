/*
 * Sets up and tears down what the document tests share: a document bound to a temporary folder
 * with two small pictures. The decimal separator and layout settings live outside the document, so
 * they are set on entry and reset on exit to keep tests independent.
 */
#include "tests/editor/document/DocumentFixtures.h"

#include "editor/document/LayoutSettings.h"
#include "engine/layout/LayoutRecordsText.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/Locale.h"

namespace lm::editor::test {

DocumentFixture::DocumentFixture() {
    SetDecimalSeparator('.');
    ResetLayoutSettings();
    doc.SetAppDir(sys::FromNativePath(folder.path()));
    // The hook holds this, so the fixture must stay where it was built for as long as doc can send
    // messages.
    doc.Hooks().message = [this](const AnsiString& text) { messages.push_back(text); };
    std::filesystem::create_directories(folder.path() / "logo");
    folder.write("logo/a.bmp", Bmp(8, 4, gfx::RgbColor(255, 0, 0)));
    folder.write("logo/b.bmp", Bmp(3, 3, gfx::RgbColor(0, 0, 255)));
}

DocumentFixture::~DocumentFixture() {
    ResetLayoutSettings();
    ResetLocaleForTests();
}

std::filesystem::path DocumentFixture::Write(const std::string& name,
                                             const AnsiStringList& lines) const {
    return folder.write(name, JoinLayoutLines(lines));
}

std::string DocumentFixture::Bmp(int width, int height, gfx::Color colour) {
    gfx::Bitmap bitmap(width, height);
    bitmap.Fill(colour);
    std::vector<std::uint8_t> bytes = gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace lm::editor::test
