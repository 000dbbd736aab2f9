// The stream capture's stages at each image size: fetching the doubled-size BMP from the pad
// control, decoding it, resampling it with Lanczos3 and encoding the result (BMP and JPEG 100).
#include "engine/images/ImageFilesSave.h"
#include "engine/images/ResampleBitmap.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/TvzCapture.h"
#include "platform/gfx/BmpCodec.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using lm::gfx::Bitmap;

// Scale k of the settings Small, Normal, Large.
const int kScales[] = {1, 2, 3};

// Builds the control on the first call and hands the same one to every benchmark, so registration
// and the sample signature are paid for once. In BM_Fetch that first call may fall inside the
// timed loop.
lm::pad::TvzCapture& Control() {
    static std::unique_ptr<lm::pad::TvzCapture> control = [] {
        const auto registry = std::filesystem::temp_directory_path() / "lm-bench-capture.reg";
        // Both variables are set before the registration and the control's construction, so that
        // either can read them; the final 1 overwrites values inherited from the shell.
        setenv("LM_REGISTRY", registry.c_str(), 1);
        setenv("LM_PAD_MODE", "replay", 1);
        lm::AnsiString report;
        lm::pad::RegisterAllSdkFiles(true, report);
        auto c = std::make_unique<lm::pad::TvzCapture>();
        c->CaptureSignature(3, 1);
        return c;
    }();
    return *control;
}

// Asks for twice the target's width and height: k = 2 fetches 1280 x 960 for a target of 640 x
// 480.
std::vector<std::uint8_t> Fetch(int k) {
    return Control().GetSignatureImage(640 * k, 480 * k, lm::pad::kFormatBmp);
}

// Shows the size of the resampled target, not of the fetched picture, so the rows of all stages
// can be matched.
void Label(benchmark::State& state, int k) {
    state.SetLabel(std::to_string(320 * k) + "x" + std::to_string(240 * k));
}

void BM_Fetch(benchmark::State& state) {
    // The argument is an index into kScales, not the scale itself: 0 gives k = 1.
    const int k = kScales[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(Fetch(k));
    Label(state, k);
}

void BM_Decode(benchmark::State& state) {
    const int k = kScales[state.range(0)];
    // Fetched before the loop, which leaves only the decoding in the measured time.
    const auto bytes = Fetch(k);
    for (auto _ : state)
        benchmark::DoNotOptimize(lm::gfx::ReadBmp(bytes));
    Label(state, k);
}

void BM_Resample(benchmark::State& state) {
    const int k = kScales[state.range(0)];
    const Bitmap source = lm::gfx::ReadBmp(Fetch(k));
    for (auto _ : state) {
        // The target is created inside the loop, so its allocation counts towards the resampling
        // time.
        Bitmap target(320 * k, 240 * k);
        benchmark::DoNotOptimize(lm::ResampleBitmap(source, target, -1));
    }
    Label(state, k);
}

// Runs the stages before encoding once, outside the encoders' timed loops, so both encoders get
// the same picture for a given k.
Bitmap Target(int k) {
    Bitmap target(320 * k, 240 * k);
    lm::ResampleBitmap(lm::gfx::ReadBmp(Fetch(k)), target, -1);
    return target;
}

void BM_EncodeBmp(benchmark::State& state) {
    const int k = kScales[state.range(0)];
    const Bitmap target = Target(k);
    for (auto _ : state)
        benchmark::DoNotOptimize(lm::gfx::WriteBmp(target));
    Label(state, k);
}

void BM_EncodeJpeg(benchmark::State& state) {
    const int k = kScales[state.range(0)];
    const Bitmap target = Target(k);
    for (auto _ : state) {
        // A new buffer per pass makes each JPEG start in an empty stream instead of following the
        // last one.
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        benchmark::DoNotOptimize(lm::BitmapToJpegStream(target, 100, stream));
    }
    Label(state, k);
}

// The range 0 to 2 must match the three entries of kScales; a larger index would read past the
// array.
BENCHMARK(BM_Fetch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBmp)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
