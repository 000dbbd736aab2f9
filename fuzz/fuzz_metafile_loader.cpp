// libFuzzer target: the metafile loader (header and record checks). With LM_FUZZ_DRAW set in
// the environment, pictures that load are also converted and drawn.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool draw = std::getenv("LM_FUZZ_DRAW") != nullptr;
    try {
        const lm::gfx::Metafile m = lm::gfx::Metafile::FromBytes({data, size});
        if (draw && !m.Empty() && m.Width() <= 512 && m.Height() <= 512) {
            static int argc = 1;
            static char name[] = "fuzz";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
            QImage image(m.Width(), m.Height(), QImage::Format_RGB32);
            QPainter painter(&image);
            m.Draw(painter, QRectF(0, 0, m.Width(), m.Height()));
        }
    } catch (const lm::gfx::ImageError&) {
    }
    return 0;
}
