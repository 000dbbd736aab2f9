// An editor window shown on a real display, active and exposed, with the strict fake ui
// installed, for the tests that click its controls (RealWindow suites).
#pragma once

#include "editor/document/ObjectFactory.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/ui/FakeUi.h"
#include "tests/support/RealWindow.h"

#include <QTemporaryDir>
#include <QWindow>

#include <string>
#include <vector>

namespace lm::test {

inline bool Exposed(QWidget& w) {
    return w.windowHandle() != nullptr && w.windowHandle()->isExposed();
}

struct ShownWindow {
    QTemporaryDir dir;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    editor::TMain window;
    bool ok = false;

    ShownWindow() {
        window.ShowCardArea();
        window.resize(1200, 760);
        window.show();
        window.activateWindow();
        ok = RunEventsUntil([&] { return Exposed(window) && window.isActiveWindow(); });
        RunEventsUntil([] { return false; }, 200);
    }
    editor::LayoutObject* Add(const std::string& record) {
        return editor::CreateLayoutObject(window.document(), record);
    }
    // Picture written as a BMP file Name in the folder; its path.
    std::string WritePicture(const gfx::Bitmap& picture, const char* name) {
        const std::string bmp = dir.filePath(QString::fromLatin1(name)).toStdString();
        const std::vector<std::uint8_t> bytes = gfx::WriteBmp(picture);
        WriteFileAtomically(bmp, std::string(bytes.begin(), bytes.end()));
        return bmp;
    }
    // logo.bmp: 40 x 20 pixels of 0x3060C0.
    std::string Picture() {
        gfx::Bitmap picture(40, 20);
        picture.Fill(0x3060C0);
        return WritePicture(picture, "logo.bmp");
    }
};

} // namespace lm::test
