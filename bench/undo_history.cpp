// Undo and redo of one change to 500, 1000 and 2000 selected objects: a move of texts,
// shapes and barcode pictures in turn, and a property change (bold) of texts, whose records
// are applied back. Each iteration is one undo and one redo. Prints the time per object of
// each count and the ratio of the 2000-object time per object to the 500-object one, which
// stays near 1 when the cost is linear.
#include "bench/support/ObjectCountBench.h"
#include "editor/document/LayoutDocument.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace lm::editor;

// The least UndoSelection the history can work with: a plain list without frames, whose first
// entry counts as the current object.
class ListSelection : public UndoSelection {
public:
    std::vector<LayoutObject*> SelectedObjects() const override { return objects; }
    LayoutObject* CurrentObject() const override {
        return objects.empty() ? nullptr : objects.front();
    }
    void ClearSelection() override { objects.clear(); }
    // Appends without looking for duplicates, so a caller that wants a fresh selection must clear
    // the list first.
    void SelectObjects(const std::vector<LayoutObject*>& more) override {
        objects.insert(objects.end(), more.begin(), more.end());
    }
    void SyncFrames() override {}
    // Public, because Fill and the benchmarks add to it and walk it directly.
    std::vector<LayoutObject*> objects;
};

// Both benchmarks call this, since a command-line filter may leave out either one; the static flag
// makes the work happen on the first call alone.
void Setup() {
    // Static, so that the pointer given to SetUi stays valid after Setup returns.
    static lm::ui::ConsoleUiService console;
    static bool done = [] {
        // The records below write decimals with a point, as in fsz2.67, so the separator is fixed
        // rather than taken from the machine.
        lm::SetDecimalSeparator('.');
        lm::ui::SetUi(&console);
        lm::ui::EnsureApplication();
        return true;
    }();
    (void)done;
}

enum class Mix { Mixed, Texts };

// N objects, all selected.
void Fill(LayoutDocument& doc, ListSelection& selection, int n, Mix mix) {
    for (int i = 0; i < n; ++i) {
        // Objects fill 40 columns and 25 rows at 2 mm steps; from object 1000 on the places
        // repeat. Object 85 gets left 11, top 5, width 11 and height 5.
        const lm::AnsiString geo = "lft" + MmText(1 + (i % 40) * 2) + "\ttop" +
                                   MmText(1 + (i / 40) % 25 * 2) + "\twid" + MmText(10 + i % 7) +
                                   "\thei" + MmText(4 + i % 3) + "\t";
        lm::AnsiString record;
        // Texts forces case 0 for every object; Mixed goes round text, shape and barcode by the
        // remainder of i.
        switch (mix == Mix::Texts ? 0 : i % 3) {
        case 0:
            record = "typftx\t" + geo +
                     "ang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatText " +
                     std::to_string(i);
            break;
        case 1:
            record = "typshp\t" + geo + "bcl255\tpcl0\tpsz0.25\tknd0\t";
            break;
        default:
            record = "typbam\t" + geo + "btpcode39\tang0\ttdt" + std::to_string(1000 + i) +
                     "\tdat!!special:";
            break;
        }
        selection.objects.push_back(CreateLayoutObject(doc, record));
    }
}

void BM_UndoRedoMove(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    LayoutDocument doc;
    ListSelection selection;
    Fill(doc, selection, n, Mix::Mixed);
    UndoHistory history(doc, selection);
    // The move is made once between BeginUndo and EndUndo, outside the timed loop, so that the
    // history holds one entry to go back and forth over.
    history.BeginUndo(ChangeKind::Move);
    for (LayoutObject* o : selection.objects) {
        MmGeometry g = o->Geometry();
        g.left += 1.5;
        doc.SetGeometry(*o, g);
    }
    history.EndUndo(ChangeKind::Move);
    // With another count the loop would time something else; after SkipWithError its body does not
    // run.
    if (history.Count() != 1)
        state.SkipWithError("no entry");
    // Undo followed by redo brings the document back to the moved state, so each iteration starts
    // from the same point.
    for (auto _ : state) {
        history.PerformUndo();
        history.PerformRedo();
    }
    state.counters["objects"] = n;
}

void BM_UndoRedoBold(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    LayoutDocument doc;
    ListSelection selection;
    Fill(doc, selection, n, Mix::Texts);
    UndoHistory history(doc, selection);
    history.BeginUndo(ChangeKind::Change);
    for (LayoutObject* o : selection.objects) {
        // Fill was called with Mix::Texts, so every object is expected to carry a label; the
        // result is used without a null test.
        auto* label = o->ControlAs<lm::TjuRotateLabel>();
        // The font is changed in a local variable and handed back through SetFont, unlike the move
        // above, which goes through the document.
        lm::gfx::Font font = label->Font();
        font.SetStyle(lm::gfx::FontBold);
        label->SetFont(font);
    }
    history.EndUndo(ChangeKind::Change);
    if (history.Count() != 1)
        state.SkipWithError("no entry");
    for (auto _ : state) {
        history.PerformUndo();
        history.PerformRedo();
    }
    state.counters["objects"] = n;
}

// The function names become the run names that PrintSummary looks up, so renaming one means
// changing the list there too.
BENCHMARK(BM_UndoRedoMove)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_UndoRedoBold)->Apply(lm::bench::ObjectCountArgs);

void PrintSummary(lm::bench::RunTimes& times) {
    for (const char* name : {"BM_UndoRedoMove", "BM_UndoRedoBold"}) {
        for (int n : {500, 1000, 2000}) {
            // A run that was filtered out has no entry, and the map's operator[] then supplies 0.
            // The times are in milliseconds because ObjectCountArgs sets that unit.
            const double ms = times[std::string(name) + "/" + std::to_string(n)];
            std::printf("%s %d objects: undo+redo %.2f ms (%.2f us/object)\n", name, n, ms,
                        ms * 1000 / n);
        }
        // If 500 objects take 1 ms and 2000 take 4 ms, both come to 0.002 ms per object and the
        // ratio is 1.
        const double small = times[std::string(name) + "/500"] / 500;
        const double large = times[std::string(name) + "/2000"] / 2000;
        // Guards the division when the 500-object run did not take place.
        if (small > 0)
            std::printf("%s: time per object at 2000 / at 500 = %.2f (1 is linear)\n", name,
                        large / small);
    }
}

} // namespace

int main(int argc, char** argv) {
    lm::bench::RunWithSummary(argc, argv, PrintSummary);
    return 0;
}
