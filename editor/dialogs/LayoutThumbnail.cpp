/*
 * Draws one layout file into a small square bitmap. While the preview runs, a substitute UI
 * service answers the message boxes, so no window waits for the user. The photo and signature
 * images of the shared reading state are set before drawing. A result other than Drawn, or a
 * std::exception, ends as a marked thumbnail and not as an error for the caller.
 */
#include "editor/dialogs/LayoutThumbnail.h"

#include "engine/layout/LayoutReadingState.h"
#include "engine/render/Renderer.h"
#include "platform/sys/PathMapping.h"
#include "platform/ui/MessageBoxFlags.h"
#include "platform/ui/UiService.h"

#include <QPainter>
#include <exception>

namespace lm::editor {

namespace {

// Answers the renderer's message boxes with OK and counts them; everything else goes to
// the service that was installed before.
class QuietMessages : public lm::ui::UiService {
public:
    // Keeps a reference only, so the previous service must outlive this object.
    explicit QuietMessages(lm::ui::UiService& previous) : previous_(previous) {}

    int MessageBox(const lm::ui::MessageBoxRequest&) override {
        ++count;
        return lm::ui::IDOK;
    }
    int ExecModal(QDialog& dialog) override { return previous_.ExecModal(dialog); }
    AnsiString BrowseForFolder(const AnsiString& start, bool& accepted) override {
        return previous_.BrowseForFolder(start, accepted);
    }
    unsigned ChooseColor(const lm::ui::ColorRequest& request, bool& accepted) override {
        return previous_.ChooseColor(request, accepted);
    }
    bool ChooseFont(QWidget* owner, lm::ui::FontChoice& font) override {
        return previous_.ChooseFont(owner, font);
    }
    AnsiString ChooseOpenFile(const lm::ui::FileDialogRequest& request, int* index) override {
        return previous_.ChooseOpenFile(request, index);
    }
    AnsiString ChooseSaveFile(const lm::ui::FileDialogRequest& request, int* index) override {
        return previous_.ChooseSaveFile(request, index);
    }

    int count = 0;

private:
    lm::ui::UiService& previous_;
};

// Fill wipes whatever a failed preview has drawn. The cross keeps a quarter of the width clear: at
// 100 x 100, m is 25 and the strokes join 25 and 75.
void MarkBroken(gfx::Bitmap& bitmap) {
    bitmap.Fill(gfx::kWhite);
    QPainter p(&bitmap.Image());
    const int s = bitmap.Width();
    const int m = s / 4;
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawRect(0, 0, s - 1, bitmap.Height() - 1);
    p.setPen(QPen(QColor(220, 0, 0), 3));
    p.drawLine(m, m, s - m, bitmap.Height() - m);
    p.drawLine(s - m, m, m, bitmap.Height() - m);
}

} // namespace

// Returns the one shared object by reference, so a caller sets or clears the picture through it.
std::optional<gfx::Bitmap>& PreviewPhoto() {
    static std::optional<gfx::Bitmap> photo;
    return photo;
}

LayoutThumbnail RenderLayoutThumbnail(const AnsiString& file, int size) {
    LayoutThumbnail thumbnail;
    thumbnail.bitmap = gfx::Bitmap(size, size);
    thumbnail.bitmap.Fill(gfx::kWhite);

    // These values stay in the shared reading state after the call.
    LayoutReadingState& reading = ReadingState();
    reading.photoImage = PreviewPhoto() ? *PreviewPhoto() : gfx::Bitmap();
    reading.signatureImage = gfx::Bitmap();

    // Takes the current service before scoped replaces it; declared first, it is also destroyed
    // last.
    QuietMessages quiet(lm::ui::Ui());
    lm::ui::ScopedUi scoped(quiet);
    RenderResult result = RenderResult::NoRecords;
    try {
        result = PreviewLayoutFile(sys::NativePath(file), thumbnail.bitmap);
    } catch (const std::exception&) {
        result = RenderResult::NoRecords;
    }
    thumbnail.broken = result != RenderResult::Drawn;
    if (thumbnail.broken)
        MarkBroken(thumbnail.bitmap);
    return thumbnail;
}

} // namespace lm::editor
