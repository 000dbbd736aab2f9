/*
 * Takes pictures of widgets and compares them with PNG files of the source tree. The helpers fit
 * together in the order SteadyScreen, then ShownPicture or OpenListPicture, then MaskWidget for
 * what varies, then MatchesImageReference. The last one brings both pictures to one pixel format,
 * and on a difference writes the present picture, and a diff when the sizes agree, to the output
 * folder. In update mode it writes the reference instead and succeeds.
 */
#include "tests/support/ImageReferences.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCursor>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace lm::test {

namespace {

std::filesystem::path ReferencePath(const std::string& reference) {
    // operator/ drops the left side when the right one is absolute, which is how an absolute
    // reference gets through.
    return std::filesystem::path(LM_SOURCE_DIR) / "tests" / reference;
}

bool UpdateRequested() {
    const char* flag = std::getenv("LM_UPDATE_IMAGE_REFERENCES");
    return flag != nullptr && std::string(flag) == "1";
}

std::filesystem::path OutputFolder() {
    const char* dir = std::getenv("LM_GRAB_DIR");
    if (dir != nullptr && *dir != '\0')
        return std::filesystem::path(dir);
    return std::filesystem::path(::testing::TempDir());
}

// "editor/image-references/main.png" -> "editor-image-references-main".
std::string FlatName(const std::string& reference) {
    std::filesystem::path p(reference);
    std::string name = (p.parent_path() / p.stem()).generic_string();
    std::replace(name.begin(), name.end(), '/', '-');
    // An absolute reference starts with a slash: /tmp/a.png has become -tmp-a by now and ends as
    // tmp-a.
    name.erase(0, name.find_first_not_of('-'));
    return name;
}

QImage Comparable(const QImage& image) {
    // DiffImage reads the scan lines as QRgb, and QImage's == takes pictures of different formats
    // as different, so both sides must go through this conversion.
    QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    converted.setDevicePixelRatio(1.0);
    return converted;
}

bool SavePng(const QImage& image, const std::filesystem::path& file) {
    // A folder that cannot be made is not reported here: the save after it fails and returns
    // false.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // Quality 0: the strongest compression.
    return image.save(QString::fromStdString(file.string()), "PNG", 0);
}

// Differing pixels of Now against Kept (same size) in red, the rest faded grey.
QImage DiffImage(const QImage& now, const QImage& kept, int& count, QRect& box) {
    QImage diff(now.size(), QImage::Format_ARGB32);
    count = 0;
    // Joining a null rectangle with a pixel gives just that pixel, so the box starts tight: a
    // single difference at 5,7 gives x 5..5 and y 7..7.
    box = QRect();
    for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < now.width(); ++x) {
            if (a[x] != b[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
                d[x] = qRgb(255, 0, 0);
            } else {
                // Grey 0..255 becomes 192..255, so the equal pixels stay pale behind the red ones.
                const int grey = 192 + qGray(a[x]) / 4;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return diff;
}

} // namespace

::testing::AssertionResult MatchesImageReference(const QImage& image,
                                                 const std::string& reference) {
    if (image.isNull())
        return ::testing::AssertionFailure() << "no picture to compare with " << reference;
    const QImage now = Comparable(image);
    const std::filesystem::path file = ReferencePath(reference);
    QImage kept;
    if (std::filesystem::exists(file))
        kept.load(QString::fromStdString(file.string()), "PNG");
    // A file that does not load leaves kept null and is then handled like a missing one.
    if (!kept.isNull())
        kept = Comparable(kept);
    const bool same = !kept.isNull() && kept.size() == now.size() && kept == now;
    if (same)
        return ::testing::AssertionSuccess();
    // Asked after the comparison, so a reference that already matches is not written again.
    if (UpdateRequested()) {
        if (!SavePng(now, file))
            return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess();
    }
    const std::filesystem::path folder = OutputFolder();
    const std::string name = FlatName(reference);
    const std::filesystem::path actual = folder / (name + ".actual.png");
    SavePng(now, actual);
    auto failure = ::testing::AssertionFailure();
    if (kept.isNull()) {
        failure << "no reference " << file << " (LM_UPDATE_IMAGE_REFERENCES=1 writes it); "
                << "the picture now is " << actual;
        return failure;
    }
    // DiffImage walks both pictures with one pair of coordinates, so unequal sizes must return
    // before it.
    if (kept.size() != now.size()) {
        failure << "picture is " << now.width() << "x" << now.height() << ", reference " << file
                << " is " << kept.width() << "x" << kept.height()
                << " (LM_UPDATE_IMAGE_REFERENCES=1 rewrites it); the picture now is " << actual;
        return failure;
    }
    int count = 0;
    QRect box;
    const QImage diff = DiffImage(now, kept, count, box);
    const std::filesystem::path diffFile = folder / (name + ".diff.png");
    SavePng(diff, diffFile);
    failure << count << " of " << now.width() * now.height() << " pixels differ from " << file
            << " within x " << box.left() << ".." << box.right() << ", y " << box.top() << ".."
            << box.bottom() << " (LM_UPDATE_IMAGE_REFERENCES=1 rewrites it); the picture now is "
            << actual << ", the differences are in " << diffFile;
    return failure;
}

void SteadyScreen() {
    QApplication::setCursorFlashTime(0);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QCursor::setPos(-10000, -10000);
    QApplication::processEvents();
}

QImage ShownPicture(QWidget& window) {
    window.show();
    // Done after show(), so that timers started by showing are stopped as well, and before
    // processEvents, which would let them fire.
    for (QTimer* timer : window.findChildren<QTimer*>())
        timer->stop();
    QApplication::processEvents();
    QImage image = window.grab().toImage();
    window.hide();
    return image;
}

QImage OpenListPicture(QComboBox& box) {
    QWidget* window = box.window();
    const bool hidden = !window->isVisible();
    if (hidden) {
        window->show();
        QApplication::processEvents();
    }
    box.showPopup();
    QApplication::processEvents();
    // The list opens in a window of its own, which the view's window() finds; grabbing the combo
    // box would miss it.
    QImage image = box.view()->window()->grab().toImage();
    box.hidePopup();
    if (hidden)
        window->hide();
    return image;
}

void MaskWidget(QImage& image, const QWidget& grabbed, const QWidget& part, const QRect& area) {
    if (!grabbed.isAncestorOf(&part) || !part.isVisibleTo(&grabbed))
        return;
    // Clipped to the part: area 80,0 50x20 in a part of 100x20 paints 80,0 20x20.
    const QRect inPart = area.isNull() ? part.rect() : area & part.rect();
    QPainter painter(&image);
    painter.fillRect(inPart.translated(part.mapTo(&grabbed, QPoint(0, 0))), QColor(128, 128, 128));
}

} // namespace lm::test
