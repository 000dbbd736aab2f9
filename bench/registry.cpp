// Reading the registry file's text from 64 KB to 10 MB in three shapes: many ordinary keys,
// one key with many values, and many keys 500 levels deep. Time per byte should stay flat
// (the fitted complexity is printed as "BigO"); the written text is timed beside it.
#include "platform/registry/RegistryData.h"
#include "platform/registry/RegistryFormat.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Every generator starts its text with this line, so all of it goes through the same parser.
const std::string kHead = "LUMORA REGISTRY 1\n";

// Each round adds a new key with two values, so the number of keys grows with the requested size.
std::string OrdinaryKeys(std::size_t bytes) {
    std::string text = kHead;
    // The size is tested before a whole block is added, so the text ends on a complete key and
    // runs past `bytes` by less than one block.
    for (int i = 0; text.size() < bytes; ++i) {
        // Counting from 100000 keeps the number six digits wide at these sizes, which makes all
        // blocks equally long.
        text += "\n[HKEY_CLASSES_ROOT\\CLSID\\{" + std::to_string(100000 + i) +
                "-0000-0000-0000-000000000000}\\InprocServer32]\n";
        text += "@=\"/opt/lumora/Direzivav_redist/vzW25COM.ocx\"\n\"ThreadingModel\"=\"Both\"\n";
    }
    return text;
}

// The key line is written once, so all the growth goes into one key's value list; the running
// number keeps the value names distinct.
std::string ManyValues(std::size_t bytes) {
    std::string text = kHead + "[HKEY_CURRENT_USER\\Software\\Many]\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "\"Value" + std::to_string(i) + "\"=\"text of value " + std::to_string(i) + "\"\n";
    return text;
}

std::string DeepKeys(std::size_t bytes) {
    std::string text = kHead;
    // One key takes a little over 1,000 bytes, so 64 KB holds 64 of them.
    for (int i = 0; text.size() < bytes; ++i) {
        text += "[HKEY_CURRENT_USER\\k" + std::to_string(i);
        // The numbered "k" is level one, so counting starts at 1 and adds the other 499.
        for (int level = 1; level < 500; ++level)
            text += "\\k";
        text += "]\n\"v\"=dword:1\n";
    }
    return text;
}

template <std::string (*Make)(std::size_t)> void Parse(benchmark::State& state) {
    // The text is built before the timed loop, so its cost is not measured.
    const std::string text = Make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        lm::reg::RegistryData data = lm::reg::ParseRegistryText(text);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // The fit uses the real text length, which is slightly more than the requested size.
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

template <std::string (*Make)(std::size_t)> void Format(benchmark::State& state) {
    const std::string text = Make(static_cast<std::size_t>(state.range(0)));
    // Parsing happens once, outside the timed loop; the loop measures the writing alone.
    const lm::reg::RegistryData data = lm::reg::ParseRegistryText(text);
    for (auto _ : state) {
        std::string written = lm::reg::FormatRegistryText(data);
        benchmark::DoNotOptimize(written);
    }
    // The rate counts bytes of the generated text, not of the written one, so it compares directly
    // with Parse.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(64 << 10, 10 << 20)->Arg(10 << 20);
    // Without an argument, Complexity picks the best-fitting curve itself from the lengths set by
    // SetComplexityN.
    b->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK(Parse<OrdinaryKeys>)->Apply(Sizes);
BENCHMARK(Parse<ManyValues>)->Apply(Sizes);
BENCHMARK(Parse<DeepKeys>)->Apply(Sizes);
BENCHMARK(Format<OrdinaryKeys>)->Apply(Sizes);
BENCHMARK(Format<ManyValues>)->Apply(Sizes);
BENCHMARK(Format<DeepKeys>)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
