// Side-by-side comparisons of our code with a peer doing the same job; see SideBySide.h.
#include "VipsPeer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (!lm::bench::StartVips(argv[0]))
        return 1;
    static lm::ui::ConsoleUiService console;
    lm::ui::SetUi(&console);
    lm::ui::EnsureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lm::bench::StopVips();
    return 0;
}
