/*
 * Runs the two passes of a separable resampling over bands of rows, in plain C++ or with vector
 * instructions. PairContributions first packs the weights two to a word, the form in which a
 * multiply-add instruction takes them. The horizontal pass then writes 16-bit rows with fraction
 * bits, and the vertical pass combines those rows into bytes, so it may start only when the rows
 * it reads are complete. The vector loops hand pixels or row ends they can't cover to the scalar
 * code, which rounds and clamps in the same way.
 */
#include "engine/images/ResampleKernels.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LM_RESAMPLE_X86 1
#endif

namespace lm {

namespace {

// The shifts take the sums back to their targets: 14 - 6 = 8 leaves 6 fraction bits after the
// first pass, and 14 + 6 = 20 removes them all after the second.
constexpr int kMidShift = kResampleWeightBits - kResampleMidBits;
constexpr int kOutShift = kResampleWeightBits + kResampleMidBits;

// Adds half a unit before the shift to round to nearest. White under a full weight is 255 * 16384
// = 4177920, which becomes 16320, or 255 * 64. Values below 0 or above 16320 are kept for the
// second pass, up to the 16-bit limits.
inline std::int16_t ClampMid(int v) {
    v = (v + (1 << (kMidShift - 1))) >> kMidShift;
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

// The last rounding, where overshoot is finally cut off: 16320 * 16384 shifted by 20 is 255 again,
// and negative sums become 0.
inline std::uint8_t ClampOut(int v) {
    v = (v + (1 << (kOutShift - 1))) >> kOutShift;
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Both halves are cast back to int16_t to recover the sign, since some filters give negative
// weights.
inline std::int16_t LowWeight(std::int32_t pair) {
    return static_cast<std::int16_t>(pair & 0xFFFF);
}
inline std::int16_t HighWeight(std::int32_t pair) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(pair) >> 16);
}

// Computes one output pixel from its pairs of source pixels, three interleaved bytes each. It
// reads no byte past the row, so the vector path uses it near the right edge.
void HorizontalPixel(const std::uint8_t* in, std::int16_t* out, const std::int32_t* w, int pairs,
                     int srcWidth, int first) {
    int b = 0, g = 0, r = 0;
    const std::uint8_t* s = in + 3 * first;
    for (int p = 0; p < pairs; ++p) {
        const int w0 = LowWeight(w[p]);
        const int w1 = HighWeight(w[p]);
        b += s[6 * p] * w0;
        g += s[6 * p + 1] * w0;
        r += s[6 * p + 2] * w0;
        // An odd count leaves a zero weight in the last high half. The pixel it belongs to may lie
        // past the end of the row, so it must not be read.
        if (first + 2 * p + 1 < srcWidth) {
            b += s[6 * p + 3] * w1;
            g += s[6 * p + 4] * w1;
            r += s[6 * p + 5] * w1;
        }
    }
    out[0] = ClampMid(b);
    out[1] = ClampMid(g);
    out[2] = ClampMid(r);
}

void HorizontalScalar(const std::uint8_t* const* src, int srcWidth, std::int16_t* const* dst,
                      int dstWidth, const ResamplePairs& c, int begin, int end) {
    for (int y = begin; y < end; ++y)
        for (int x = 0; x < dstWidth; ++x)
            HorizontalPixel(
                src[y], dst[y] + 3 * x, &c.weights[static_cast<size_t>(x) * c.pairsPerOutput],
                c.pairs[static_cast<size_t>(x)], srcWidth, c.first[static_cast<size_t>(x)]);
}

// Sums each value over the source rows of its output row. Counting starts at value index from, not
// at a pixel, so the vector versions can pass the point where their whole blocks end.
void VerticalScalar(const std::int16_t* const* src, std::uint8_t* const* dst, int width,
                    const ResamplePairs& c, int begin, int end, int from) {
    const int values = 3 * width;
    for (int y = begin; y < end; ++y) {
        const std::int32_t* w = &c.weights[static_cast<size_t>(y) * c.pairsPerOutput];
        const int first = c.first[static_cast<size_t>(y)];
        const int pairs = c.pairs[static_cast<size_t>(y)];
        for (int i = from; i < values; ++i) {
            int sum = 0;
            for (int p = 0; p < pairs; ++p) {
                sum += src[first + 2 * p][i] * LowWeight(w[p]);
                // A zero high weight may be padding for a row that doesn't exist, so src is not
                // even indexed for it.
                if (HighWeight(w[p]) != 0)
                    sum += src[first + 2 * p + 1][i] * HighWeight(w[p]);
            }
            dst[y][i] = ClampOut(sum);
        }
    }
}

#ifdef LM_RESAMPLE_X86

__attribute__((target("ssse3"))) void HorizontalSsse3(const std::uint8_t* const* src, int srcWidth,
                                                      std::int16_t* const* dst, int dstWidth,
                                                      const ResamplePairs& c, int begin, int end) {
    // b0 b1 g0 g1 r0 r1 0 0 as 16-bit values from the bytes of two neighbouring pixels.
    const __m128i spread = _mm_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1);
    // Starting each sum at half a unit replaces the addition made in ClampMid.
    const __m128i round = _mm_set1_epi32(1 << (kMidShift - 1));
    for (int y = begin; y < end; ++y) {
        const std::uint8_t* in = src[y];
        std::int16_t* out = dst[y];
        for (int x = 0; x < dstWidth; ++x) {
            const int first = c.first[static_cast<size_t>(x)];
            const int pairs = c.pairs[static_cast<size_t>(x)];
            const std::int32_t* w = &c.weights[static_cast<size_t>(x) * c.pairsPerOutput];
            // Each load takes 8 bytes though a pair of pixels has 6, so the last one ends 2 bytes
            // past the pair. With 10 source pixels (30 bytes), first 4 and 3 pairs, it would end
            // at 12 + 18 + 2 = 32, so that pixel goes to the scalar code.
            if (3 * first + 6 * pairs + 2 > 3 * srcWidth) {
                HorizontalPixel(in, out + 3 * x, w, pairs, srcWidth, first);
                continue;
            }
            const std::uint8_t* s = in + 3 * first;
            __m128i acc = round;
            for (int p = 0; p < pairs; ++p) {
                const __m128i v = _mm_shuffle_epi8(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + 6 * p)), spread);
                // Multiplies each neighbouring b, g and r couple by the two weights and adds the
                // products, giving one 32-bit sum per channel.
                acc = _mm_add_epi32(acc, _mm_madd_epi16(v, _mm_set1_epi32(w[p])));
            }
            acc = _mm_srai_epi32(acc, kMidShift);
            // Stores four values for three channels. The fourth is overwritten by the next pixel,
            // so x must run upwards, and after the last pixel it lands in the spare value of the
            // row. The pack saturates to 16 bits like ClampMid.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * x), _mm_packs_epi32(acc, acc));
        }
    }
}

// 16 values of one output row, two source rows per step.
void VerticalSse2(const std::int16_t* const* src, std::uint8_t* const* dst, int width,
                  const ResamplePairs& c, int begin, int end) {
    const int values = 3 * width;
    const int blocks = values / 16;
    const __m128i round = _mm_set1_epi32(1 << (kOutShift - 1));
    for (int y = begin; y < end; ++y) {
        const std::int32_t* w = &c.weights[static_cast<size_t>(y) * c.pairsPerOutput];
        const int first = c.first[static_cast<size_t>(y)];
        const int pairs = c.pairs[static_cast<size_t>(y)];
        for (int b = 0; b < blocks; ++b) {
            const int i = 16 * b;
            __m128i a0 = round, a1 = round, a2 = round, a3 = round;
            for (int p = 0; p < pairs; ++p) {
                const __m128i wp = _mm_set1_epi32(w[p]);
                const std::int16_t* r0 = src[first + 2 * p] + i;
                // When the high weight is zero the first row stands in for the second: its
                // products are 0, and no pointer past the last source row is fetched.
                const std::int16_t* r1 = HighWeight(w[p]) != 0 ? src[first + 2 * p + 1] + i : r0;
                const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0));
                const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1));
                const __m128i y0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 8));
                const __m128i y1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 8));
                // Interleaving the two rows puts the values of one column side by side, as the
                // multiply-add needs them; a0 to a3 hold four columns each.
                a0 = _mm_add_epi32(a0, _mm_madd_epi16(_mm_unpacklo_epi16(x0, x1), wp));
                a1 = _mm_add_epi32(a1, _mm_madd_epi16(_mm_unpackhi_epi16(x0, x1), wp));
                a2 = _mm_add_epi32(a2, _mm_madd_epi16(_mm_unpacklo_epi16(y0, y1), wp));
                a3 = _mm_add_epi32(a3, _mm_madd_epi16(_mm_unpackhi_epi16(y0, y1), wp));
            }
            const __m128i lo =
                _mm_packs_epi32(_mm_srai_epi32(a0, kOutShift), _mm_srai_epi32(a1, kOutShift));
            const __m128i hi =
                _mm_packs_epi32(_mm_srai_epi32(a2, kOutShift), _mm_srai_epi32(a3, kOutShift));
            // The two saturating packs, first to signed 16 bits and then to unsigned bytes, give
            // the same result as the clamp to 0..255.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst[y] + i), _mm_packus_epi16(lo, hi));
        }
    }
    // Finishes the values after the last whole block. A width of 10 has 30 values: one block
    // covers 0..15 and this call 16..29.
    VerticalScalar(src, dst, width, c, begin, end, 16 * blocks);
}

// 32 values of one output row, two source rows per step.
__attribute__((target("avx2"))) void VerticalAvx2(const std::int16_t* const* src,
                                                  std::uint8_t* const* dst, int width,
                                                  const ResamplePairs& c, int begin, int end) {
    const int values = 3 * width;
    const int blocks = values / 32;
    const __m256i round = _mm256_set1_epi32(1 << (kOutShift - 1));
    for (int y = begin; y < end; ++y) {
        const std::int32_t* w = &c.weights[static_cast<size_t>(y) * c.pairsPerOutput];
        const int first = c.first[static_cast<size_t>(y)];
        const int pairs = c.pairs[static_cast<size_t>(y)];
        for (int b = 0; b < blocks; ++b) {
            const int i = 32 * b;
            __m256i a0 = round, a1 = round, a2 = round, a3 = round;
            for (int p = 0; p < pairs; ++p) {
                const __m256i wp = _mm256_set1_epi32(w[p]);
                const std::int16_t* r0 = src[first + 2 * p] + i;
                const std::int16_t* r1 = HighWeight(w[p]) != 0 ? src[first + 2 * p + 1] + i : r0;
                const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0));
                const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1));
                const __m256i y0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 16));
                const __m256i y1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r1 + 16));
                a0 = _mm256_add_epi32(a0, _mm256_madd_epi16(_mm256_unpacklo_epi16(x0, x1), wp));
                a1 = _mm256_add_epi32(a1, _mm256_madd_epi16(_mm256_unpackhi_epi16(x0, x1), wp));
                a2 = _mm256_add_epi32(a2, _mm256_madd_epi16(_mm256_unpacklo_epi16(y0, y1), wp));
                a3 = _mm256_add_epi32(a3, _mm256_madd_epi16(_mm256_unpackhi_epi16(y0, y1), wp));
            }
            // Within each 128-bit lane the packs restore the order of the values.
            const __m256i lo = _mm256_packs_epi32(_mm256_srai_epi32(a0, kOutShift),
                                                  _mm256_srai_epi32(a1, kOutShift));
            const __m256i hi = _mm256_packs_epi32(_mm256_srai_epi32(a2, kOutShift),
                                                  _mm256_srai_epi32(a3, kOutShift));
            // The byte pack works per lane and leaves the groups of eight as 0-7, 16-23, 8-15,
            // 24-31. Selector 0xD8 swaps the middle two back into order.
            const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst[y] + i), bytes);
        }
    }
    // Up to 31 values per row remain for the scalar loop.
    VerticalScalar(src, dst, width, c, begin, end, 32 * blocks);
}

// Asks the processor once and keeps the answer. The functions with a target attribute may be
// called only after the matching check, as other processors lack their instructions.
bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

} // namespace

// Repacks the weights for the kernels, leaving the first indices as they are. Five weights take
// three words, the last with a zero high half; an output with fewer weights than taps has unused
// zero words after its own.
ResamplePairs PairContributions(const ResampleContributions& c) {
    ResamplePairs p;
    const size_t outputs = c.first.size();
    p.pairsPerOutput = (c.taps + 1) / 2;
    p.first = c.first;
    p.pairs.resize(outputs);
    p.weights.assign(outputs * static_cast<size_t>(p.pairsPerOutput), 0);
    for (size_t i = 0; i < outputs; ++i) {
        const std::int16_t* w = &c.weights[i * static_cast<size_t>(c.taps)];
        const int n = c.count[i];
        p.pairs[i] = (n + 1) / 2;
        for (int k = 0; k < p.pairs[i]; ++k) {
            // Going through unsigned 16 bits keeps a negative low weight from spreading its sign
            // into the high half: low -2 and high 5 give 0x0005FFFE.
            const auto lo = static_cast<std::uint16_t>(w[2 * k]);
            const auto hi = static_cast<std::uint16_t>(2 * k + 1 < n ? w[2 * k + 1] : 0);
            p.weights[i * static_cast<size_t>(p.pairsPerOutput) + static_cast<size_t>(k)] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) |
                                          (static_cast<std::uint32_t>(hi) << 16));
        }
    }
    return p;
}

void ResampleRowsHorizontal(const std::uint8_t* const* src, int srcWidth, std::int16_t* const* dst,
                            int dstWidth, const ResamplePairs& c, int begin, int end) {
#ifdef LM_RESAMPLE_X86
    if (HasSsse3()) {
        HorizontalSsse3(src, srcWidth, dst, dstWidth, c, begin, end);
        return;
    }
#endif
    HorizontalScalar(src, srcWidth, dst, dstWidth, c, begin, end);
}

void ResampleRowsVertical(const std::int16_t* const* src, std::uint8_t* const* dst, int width,
                          const ResamplePairs& c, int begin, int end) {
#ifdef LM_RESAMPLE_X86
    // The choice affects speed alone; both vector versions leave their remainder to
    // VerticalScalar.
    if (HasAvx2())
        VerticalAvx2(src, dst, width, c, begin, end);
    else
        VerticalSse2(src, dst, width, c, begin, end);
#else
    VerticalScalar(src, dst, width, c, begin, end, 0);
#endif
}

} // namespace lm
