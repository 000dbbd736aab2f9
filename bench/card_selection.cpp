// The selection on the card with 500, 1000 and 2000 objects: selecting all, dragging the whole
// selection one step with the mouse (frames, ghosts and the objects' millimetres), moving it
// with an arrow key, adding one object and bringing one to the front. Prints the time per object
// and the ratio of 2000 to 1000 objects, which stays near 2 when the cost grows linearly.
#include "bench/support/ObjectCountBench.h"
#include "editor/card/CardInput.h"
#include "editor/card/Selection.h"
#include "editor/document/LayoutDocument.h"
#include "editor/document/ObjectFactory.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicContainer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace lm::editor;

class NullHost : public CardInputHost {
public:
    void BeginUndo(UndoKind) override {}
    void EndUndo(UndoKind) override {}
    LayoutObject* CreateLayoutObject(int) override { return nullptr; }
    std::int64_t TickCount() override { return 0; }
};

// The application exists before the card widget.
struct Application {
    Application() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        lm::ui::EnsureApplication();
    }
};

// N shapes of 4 x 4 mm in rows on a 400 x 300 mm card, added one by one to the shown card.
struct Card : Application {
    explicit Card(int n) {
        doc.SetZoom(100);
        doc.SetCardSizeMm("400", "300");
        doc.AttachCard(&card);
        for (int i = 0; i < n; ++i) {
            const int col = i % 50, row = i / 50;
            CreateLayoutObject(doc, "typshp\tlft" + std::to_string(col * 8) + ".00\ttop" +
                                        std::to_string(row * 6) +
                                        ".00\twid4.00\thei4.00\t"
                                        "bcl-1\tpcl0\tpsz0.25\tknd0\t");
        }
        sel.InitSelection(doc, card);
    }
    lm::ui::GraphicContainer card;
    LayoutDocument doc;
    Selection sel;
    NullHost host;
    CardInput input{sel, host};
};

void BM_SelectAll(benchmark::State& state) {
    Card c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c.sel.ClearSelection();
        c.sel.SelectAll();
        benchmark::DoNotOptimize(c.sel.Count());
    }
}

void BM_DragSelection(benchmark::State& state) {
    Card c(static_cast<int>(state.range(0)));
    c.sel.SelectAll();
    int step = 4;
    for (auto _ : state) {
        TExShapeAtt& f = *c.sel.SelectionFrame(0);
        c.input.ShHookMouseDown(f, lm::ui::MouseButton::Left, lm::ui::ssLeft, 2, 2);
        c.input.ShHookMouseMove(f, lm::ui::ssLeft, 2 + step, 2);
        c.input.ShHookMouseUp(f, lm::ui::MouseButton::Left, 0, 2 + step, 2);
        step = -step;
    }
}

void BM_ArrowMove(benchmark::State& state) {
    Card c(static_cast<int>(state.range(0)));
    c.sel.SelectAll();
    bool right = true;
    for (auto _ : state) {
        c.input.eTrapKeyDown(right ? Qt::Key_Right : Qt::Key_Left, 0, false, false);
        right = !right;
    }
}

// One more object on the shown card with the whole selection framed, then taken off again.
void BM_AddObject(benchmark::State& state) {
    Card c(static_cast<int>(state.range(0)));
    c.sel.SelectAll();
    for (auto _ : state) {
        LayoutObject* o = CreateLayoutObject(
            c.doc, "typshp\tlft0.00\ttop0.00\twid4.00\thei4.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
        c.doc.Delete(o);
    }
}

// The back object to the front and back again, with the whole selection framed.
void BM_Restack(benchmark::State& state) {
    Card c(static_cast<int>(state.range(0)));
    c.sel.SelectAll();
    for (auto _ : state) {
        LayoutObject* back = &c.doc.At(0);
        c.doc.BringToFront(back);
        c.doc.SendToBack(back);
    }
}

BENCHMARK(BM_SelectAll)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_DragSelection)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_ArrowMove)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_AddObject)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_Restack)->Apply(lm::bench::ObjectCountArgs);

void PrintSummary(lm::bench::RunTimes& times) {
    for (const char* name :
         {"BM_SelectAll", "BM_DragSelection", "BM_ArrowMove", "BM_AddObject", "BM_Restack"}) {
        const double t1000 = times[std::string(name) + "/1000"];
        const double t2000 = times[std::string(name) + "/2000"];
        if (t1000 > 0)
            std::printf("%s: 2000 objects %.2f ms (%.2f us/object), ratio 2000/1000 %.2f\n", name,
                        t2000, t2000 * 1000 / 2000, t2000 / t1000);
    }
}

} // namespace

int main(int argc, char** argv) {
    lm::bench::RunWithSummary(argc, argv, PrintSummary);
    return 0;
}
