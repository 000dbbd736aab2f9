/*
 * Builds complete WMF and EMF files in memory, each drawing one filled rectangle without an
 * outline. The little-endian writers append to a byte vector, the record writers add the size and
 * type fields, and the two makers collect the drawing records first because the file header needs
 * their total size. Sizes count 16-bit words in WMF but bytes in EMF.
 */
#pragma once
// Small metafiles written record by record for the tests.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lm::gfx::testing {

namespace detail {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first, and drops the rest: 0x1234 becomes 34 12. Negative
// values come out in two's complement.
inline void U16(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void U32(Bytes& b, std::uint32_t v) {
    U16(b, static_cast<int>(v & 0xFFFF));
    U16(b, static_cast<int>(v >> 16));
}

// The size counts words and includes its own two and the function number: a Rectangle with four
// parameters gives 7. Parameters must be passed in file order, which is the reverse of the GDI
// call's order.
inline void WmfRecord(Bytes& b, int function, std::initializer_list<int> params) {
    U32(b, static_cast<std::uint32_t>(3 + params.size()));
    U16(b, function);
    for (int p : params)
        U16(b, p);
}

// The size counts bytes, including the eight for type and size: four parameters give 24.
inline void EmfRecord(Bytes& b, std::uint32_t type, std::initializer_list<std::uint32_t> params) {
    U32(b, type);
    U32(b, static_cast<std::uint32_t>(8 + 4 * params.size()));
    for (auto p : params)
        U32(b, p);
}

} // namespace detail

using detail::Bytes;
using detail::EmfRecord;
using detail::U16;
using detail::U32;
using detail::WmfRecord;

// A nonzero unitsPerInch puts the placeable header in front, with width and height as its right
// and bottom edges; zero yields a plain WMF. The colour is a COLORREF with red in the lowest byte,
// so 0x0000FF is red.
inline Bytes MakeWmf(int width, int height, int unitsPerInch, std::uint32_t color, int left,
                     int top, int right, int bottom) {
    Bytes records;
    WmfRecord(records, 0x020B, {0, 0});          // SetWindowOrg
    WmfRecord(records, 0x020C, {height, width}); // SetWindowExt
    // The brush record holds the style, the colour as low and high word, and the hatch.
    WmfRecord(records, 0x02FC,
              {0, static_cast<int>(color & 0xFFFF), static_cast<int>(color >> 16), 0});
    // Objects are numbered in order of creation, so the brush is 0 and the pen 1. Reordering the
    // create records would swap them.
    WmfRecord(records, 0x012D, {0});                        // SelectObject brush
    WmfRecord(records, 0x02FA, {5, 0, 0, 0, 0});            // CreatePenIndirect PS_NULL
    WmfRecord(records, 0x012D, {1});                        // SelectObject pen
    WmfRecord(records, 0x041B, {bottom, right, top, left}); // Rectangle
    WmfRecord(records, 0x0000, {});                         // end
    Bytes b;
    if (unitsPerInch != 0) {
        Bytes p;
        U32(p, 0x9AC6CDD7);
        U16(p, 0);
        U16(p, 0);
        U16(p, 0);
        U16(p, width);
        U16(p, height);
        U16(p, unitsPerInch);
        U32(p, 0);
        int sum = 0;
        // The checksum is the XOR of the ten words written so far, so it must be computed before
        // it is appended itself. With it the header is 22 bytes long.
        for (std::size_t i = 0; i < p.size(); i += 2)
            sum ^= p[i] | (p[i + 1] << 8);
        U16(p, sum);
        b = p;
    }
    U16(b, 1);
    U16(b, 9);
    U16(b, 0x0300);
    // File size in words: the nine of this header plus the records. The placeable header is not
    // counted.
    U32(b, static_cast<std::uint32_t>(9 + records.size() / 2));
    U16(b, 2);
    // The largest record in words, which is the pen record: 3 + 5 = 8. It must grow if a longer
    // record is added.
    U32(b, 8);
    U16(b, 0);
    b.insert(b.end(), records.begin(), records.end());
    return b;
}

// The frame is given in 0.01 mm, the bounds and the rectangle in device units. Callers that want
// the drawing to fill its frame have to keep both in step: 5080 x 2540 is 2 x 1 inches, or 192 x
// 96 at 96 per inch.
inline Bytes MakeEmf(int frameW, int frameH, int boundsW, int boundsH, std::uint32_t color,
                     int left, int top, int right, int bottom) {
    Bytes records;
    EmfRecord(records, 39, {1, 0, color, 0}); // CreateBrushIndirect, handle 1, solid
    EmfRecord(records, 37, {1});              // SelectObject
    EmfRecord(records, 37, {0x80000008});     // SelectObject NULL_PEN
    EmfRecord(records, 43,
              {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
               static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(bottom)});
    // The last value repeats the record's own size, 8 + 3 * 4 = 20, as the format wants it.
    EmfRecord(records, 14, {0, 16, 20}); // EOF
    Bytes h;
    U32(h, 1);
    U32(h, 88);
    // Bounds are inclusive, hence the minus one: a width of 192 runs from 0 to 191.
    for (int v : {0, 0, boundsW - 1, boundsH - 1, 0, 0, frameW, frameH})
        U32(h, static_cast<std::uint32_t>(v));
    U32(h, 0x464D4520);
    U32(h, 0x10000);
    U32(h, static_cast<std::uint32_t>(88 + records.size()));
    // Six records are the header and the five above; the handle count of 2 includes the reserved
    // index 0. Both must follow a change to the records.
    U32(h, 6);
    U16(h, 2);
    U16(h, 0);
    U32(h, 0);
    U32(h, 0);
    U32(h, 0);
    // Device size in pixels, then in whole millimetres at 96 pixels per inch: 960 pixels are 254
    // mm.
    for (int v : {boundsW, boundsH, boundsW * 254 / 960, boundsH * 254 / 960})
        U32(h, static_cast<std::uint32_t>(v));
    h.insert(h.end(), records.begin(), records.end());
    return h;
}

} // namespace lm::gfx::testing
