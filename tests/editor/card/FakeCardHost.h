/*
 * Stands in for the window when card input is tested without one. Most requests only leave a line
 * of text in a shared call list, in the order they arrive, while object creation really adds to
 * the document given to the constructor. That document is held by reference and must outlive the
 * host.
 */
#pragma once
// A card input host that records what the controller asks of the window.
#include "editor/card/CardInputHost.h"
#include "editor/document/LayoutDocument.h"
#include "editor/document/ObjectFactory.h"

#include <string>
#include <vector>

namespace lm::editor::test {

class FakeCardHost : public CardInputHost {
public:
    explicit FakeCardHost(LayoutDocument& doc) : doc_(doc) {}
    std::vector<std::string> calls;
    // Returns to 0 when each BeginUndo has had its EndUndo; a negative value means an end without
    // a begin.
    int undoDepth = 0;
    // The clock stands still until a test changes it.
    std::int64_t now = 1000;
    std::pair<int, int> scrolled{0, 0};

    void BeginUndo(UndoKind kind) override {
        ++undoDepth;
        calls.push_back("BeginUndo " + std::to_string(static_cast<int>(kind)));
    }
    void EndUndo(UndoKind kind) override {
        --undoDepth;
        calls.push_back("EndUndo " + std::to_string(static_cast<int>(kind)));
    }
    LayoutObject* CreateLayoutObject(int kind) override {
        return CreateNewLayoutObject(doc_, static_cast<ObjectKind>(kind));
    }
    void DeleteCommand() override { calls.push_back("Delete"); }
    void CopyCommand() override { calls.push_back("Copy"); }
    void PasteCommand() override { calls.push_back("Paste"); }
    void PopupObjectMenu() override { calls.push_back("PopupObjectMenu"); }
    void PopupBackgroundMenu(int x, int y) override {
        calls.push_back("PopupBackgroundMenu " + std::to_string(x) + "," + std::to_string(y));
    }
    void OpenTextEditor() override { calls.push_back("OpenTextEditor"); }
    void UpdatePropertyPage() override { calls.push_back("UpdatePropertyPage"); }
    void ScrollBy(int dx, int dy) override {
        scrolled.first += dx;
        scrolled.second += dy;
    }
    std::int64_t TickCount() override { return now; }
    // Compares whole entries, so arguments must be included, as in "PopupBackgroundMenu 3,4".
    bool Called(const std::string& what) const {
        for (const auto& c : calls)
            if (c == what)
                return true;
        return false;
    }

private:
    LayoutDocument& doc_;
};

} // namespace lm::editor::test
