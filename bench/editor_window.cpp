// The editor window (TMain) offscreen with 100, 1,000, 5,000 and 20,000 objects, painting
// included: opening a layout until the window is drawn, selecting all, one drag step with
// everything selected, an arrow step with one object and with everything selected, an undo,
// a save, a repaint of the whole card with everything selected, and pasting N lines of plain
// text. Each step ends when the card has painted what the step made dirty. Prints the ratio
// of opening in the window to opening and saving the same file without one, how opening grows
// from 5,000 to 20,000 objects, and the memory the open window takes.
#include "bench/support/BenchLayouts.h"
#include "bench/support/EditorBench.h"
#include "bench/support/ObjectCountBench.h"
#include "editor/card/Selection.h"
#include "editor/document/LayoutDocument.h"
#include "editor/window/TMain.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <QCoreApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using lm::editor::TMain;

void Setup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    lm::bench::SetupEditorBench();
}

void Args(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 5000, 20000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// Resident memory in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Counts a widget's paint events and the pixels they covered.
class PaintCount : public QObject {
public:
    long events = 0;
    long pixels = 0;
    bool counting = true; // off while a step is being prepared

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long>(r.width()) * r.height();
        }
        return false;
    }
};

// The shown window with the layout of N objects; one at a time.
struct Shown {
    explicit Shown(int n) {
        window = std::make_unique<TMain>();
        window->resize(1000, 700);
        window->show();
        Paint();
        window->OpenLayout(lm::bench::BenchLayoutFile(n).string());
        Paint();
        card()->installEventFilter(&paints);
    }
    lm::ui::GraphicContainer* card() const { return window->pCard; }
    // Delivers the pending paint events.
    void Paint() const { QCoreApplication::processEvents(); }

    std::unique_ptr<TMain> window;
    PaintCount paints;
};

// Freed before the application at the end of main.
std::unique_ptr<Shown> shown;
int shownCount = -1;

Shown& WindowWith(int n) {
    if (shownCount != n || !shown) {
        shown.reset();
        shown = std::make_unique<Shown>(n);
        shownCount = n;
    }
    return *shown;
}

void Report(benchmark::State& state, const Shown& s, long events0, long pixels0) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["paints"] = static_cast<double>(s.paints.events - events0) / steps;
    state.counters["painted_kpx"] = static_cast<double>(s.paints.pixels - pixels0) / steps / 1000;
}

void BM_HeadlessOpenSave(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    const fs::path in = lm::bench::BenchLayoutFile(n);
    const fs::path out = lm::bench::BenchFolder() / ("headless" + std::to_string(n) + ".lma");
    for (auto _ : state)
        if (!lm::bench::OpenAndSave(in, out))
            state.SkipWithError("open or save failed");
}

// From the open command until the window has drawn the card.
void BM_WindowOpenShow(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    const std::string in = lm::bench::BenchLayoutFile(n).string();
    double memory = 0; // resident after the last opening
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TMain>();
        window->resize(1000, 700);
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->OpenLayout(in);
        PaintCount paints;
        window->pCard->installEventFilter(&paints);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window->document().Count() != n || paints.events == 0)
            state.SkipWithError("the layout did not open and show");
        memory = ResidentMb();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["memory_MB"] = memory;
}

void BM_SelectAll(benchmark::State& state) {
    Setup();
    Shown& s = WindowWith(static_cast<int>(state.range(0)));
    const long e0 = s.paints.events, p0 = s.paints.pixels;
    for (auto _ : state) {
        state.PauseTiming();
        s.paints.counting = false;
        s.window->selection().ClearSelection();
        s.Paint();
        s.paints.counting = true;
        state.ResumeTiming();
        s.window->selection().SelectAll();
        s.Paint();
    }
    Report(state, s, e0, p0);
}

// A point inside a frame away from its handles, in card coordinates.
bool FrameInterior(const Shown& s, QPoint& at) {
    for (int y = 20; y < s.card()->height() - 20; y += 7)
        for (int x = 20; x < s.card()->width() - 20; x += 7) {
            lm::ui::GraphicControl* c = s.card()->ControlAtPos(x, y);
            // Not a text: a second click on a text opens its editor.
            if (c == nullptr || !s.window->selection().IsFrame(c) ||
                static_cast<lm::editor::TExShapeAtt*>(c)->Object().ControlAs<lm::TjuRotateLabel>())
                continue;
            const int lx = x - c->Left(), ly = y - c->Top();
            if (lx > 5 && ly > 5 && lx < c->Width() - 6 && ly < c->Height() - 6) {
                at = QPoint(x, y);
                return true;
            }
        }
    return false;
}

// One mouse move of a drag of every object, the button held throughout.
void BM_DragStepAll(benchmark::State& state) {
    Setup();
    Shown& s = WindowWith(static_cast<int>(state.range(0)));
    s.window->selection().SelectAll();
    s.Paint();
    QPoint at;
    if (!FrameInterior(s, at)) {
        state.SkipWithError("no frame to drag");
        return;
    }
    QTest::mousePress(s.card(), Qt::LeftButton, {}, at);
    s.Paint();
    const long e0 = s.paints.events, p0 = s.paints.pixels;
    int step = 0;
    for (auto _ : state) {
        step = step == 0 ? 6 : 0;
        QTest::mouseMove(s.card(), at + QPoint(step, step / 2));
        s.Paint();
    }
    Report(state, s, e0, p0);
    QTest::mouseRelease(s.card(), Qt::LeftButton, {}, at);
    s.Paint();
}

void ArrowSteps(benchmark::State& state, Shown& s) {
    s.Paint();
    const long e0 = s.paints.events, p0 = s.paints.pixels;
    bool right = true;
    for (auto _ : state) {
        s.window->eTrapKeyDown(right ? Qt::Key_Right : Qt::Key_Left, {});
        s.Paint();
        right = !right;
    }
    Report(state, s, e0, p0);
}

void BM_ArrowStepOne(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    Shown& s = WindowWith(n);
    lm::editor::Selection& sel = s.window->selection();
    sel.ClearSelection();
    sel.SelectObject(&s.window->document().At(n / 2));
    ArrowSteps(state, s);
}

void BM_ArrowStepAll(benchmark::State& state) {
    Setup();
    Shown& s = WindowWith(static_cast<int>(state.range(0)));
    s.window->selection().SelectAll();
    ArrowSteps(state, s);
}

// The whole card painted again with everything selected: the painting every step of
// everything ends with.
void BM_RepaintAllSelected(benchmark::State& state) {
    Setup();
    Shown& s = WindowWith(static_cast<int>(state.range(0)));
    s.window->selection().SelectAll();
    s.Paint();
    const long e0 = s.paints.events, p0 = s.paints.pixels;
    for (auto _ : state)
        s.card()->repaint();
    Report(state, s, e0, p0);
}

// Undoing an arrow step of everything.
void BM_UndoArrowStepAll(benchmark::State& state) {
    Setup();
    Shown& s = WindowWith(static_cast<int>(state.range(0)));
    s.window->selection().SelectAll();
    s.Paint();
    const long e0 = s.paints.events, p0 = s.paints.pixels;
    for (auto _ : state) {
        state.PauseTiming();
        s.paints.counting = false;
        s.window->eTrapKeyDown(Qt::Key_Right, {});
        s.Paint();
        s.paints.counting = true;
        state.ResumeTiming();
        s.window->Undo1->trigger();
        s.Paint();
    }
    Report(state, s, e0, p0);
}

void BM_Save(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    Shown& s = WindowWith(n);
    const std::string out =
        (lm::bench::BenchFolder() / ("window" + std::to_string(n) + ".lma")).string();
    for (auto _ : state)
        if (!s.window->SaveLayout(out).ok)
            state.SkipWithError("save failed");
}

// N lines of plain text pasted onto an empty card.
void BM_PasteTextLines(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "Rad " + std::to_string(i) + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        Shown s(0);
        auto data = std::make_unique<QMimeData>();
        data->setText(QString::fromStdString(text));
        lm::ui::Ui().SetClipboard(std::move(data));
        state.ResumeTiming();
        s.window->Paste1Click();
        s.Paint();
        state.PauseTiming();
        if (s.window->document().Count() != n)
            state.SkipWithError("the lines were not pasted");
        s.window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_HeadlessOpenSave)->Apply(Args);
BENCHMARK(BM_WindowOpenShow)->Apply(Args)->Iterations(3);
BENCHMARK(BM_SelectAll)->Apply(Args);
BENCHMARK(BM_DragStepAll)->Apply(Args);
BENCHMARK(BM_ArrowStepOne)->Apply(Args);
BENCHMARK(BM_ArrowStepAll)->Apply(Args);
BENCHMARK(BM_UndoArrowStepAll)->Apply(Args);
BENCHMARK(BM_RepaintAllSelected)->Apply(Args);
BENCHMARK(BM_Save)->Apply(Args);
BENCHMARK(BM_PasteTextLines)->Apply(Args)->Iterations(3);

void PrintSummary(lm::bench::RunTimes& times) {
    for (int n : {100, 1000, 5000, 20000}) {
        const std::string suffix = "/" + std::to_string(n);
        const double headless = times["BM_HeadlessOpenSave" + suffix];
        const double window = times["BM_WindowOpenShow" + suffix + "/iterations:3"];
        if (headless > 0 && window > 0)
            std::printf("objects %d: window open+show %.1f ms, headless open+save %.1f ms, "
                        "ratio %.2f\n",
                        n, window, headless, window / headless);
    }
    const double w5 = times["BM_WindowOpenShow/5000/iterations:3"];
    const double w20 = times["BM_WindowOpenShow/20000/iterations:3"];
    if (w5 > 0 && w20 > 0)
        std::printf("window open+show 20000/5000: %.2f\n", w20 / w5);
}

} // namespace

int main(int argc, char** argv) {
    lm::bench::RunWithSummary(argc, argv, PrintSummary);
    shown.reset();
    lm::bench::RemoveBenchFolder();
    return 0;
}
