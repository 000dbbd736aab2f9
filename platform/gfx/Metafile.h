#pragma once
// A Windows metafile picture (WMF, placeable WMF or EMF): size from its header, drawn onto a
// QPainter through an SVG conversion (vector output on PDF, raster on images).
//
// Size in pixels at 96 dots per inch, as the screen gives it:
//  - placeable WMF: the bounding box in its units per inch;
//  - plain WMF: the window extent of its first SetWindowExt record;
//  - EMF: the frame rectangle in 0.01 mm.
#include <QRectF>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace lm::gfx {

enum class MetafileKind { None, Wmf, PlaceableWmf, Emf };

class Metafile {
public:
    Metafile();
    ~Metafile();
    Metafile(const Metafile&);
    Metafile& operator=(const Metafile&);
    Metafile(Metafile&&) noexcept;
    Metafile& operator=(Metafile&&) noexcept;

    // Checks the header and the record chain's bounds; throws ImageError on bad data or a
    // size over 100 megapixels.
    static Metafile FromBytes(std::span<const std::uint8_t> data);
    static Metafile FromFile(const std::filesystem::path& path);

    MetafileKind Kind() const { return kind_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    void SaveToFile(const std::filesystem::path& path) const;

    // Draws the picture stretched into target. False when nothing could be drawn (empty
    // picture, conversion library missing or failing).
    bool Draw(QPainter& painter, const QRectF& target) const;
    // The picture as an SVG document (empty on failure); made once and kept.
    const std::string& Svg() const;

private:
    struct Rendered;

    MetafileKind kind_ = MetafileKind::None;
    double frame_[4] = {0, 0, 0, 0}; // WMF: the part to show (see WmfFrame)
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> data_;
    mutable std::shared_ptr<Rendered> rendered_;
};

} // namespace lm::gfx
