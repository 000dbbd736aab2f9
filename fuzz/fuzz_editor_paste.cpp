// Fuzz target: the editor's paste. The first byte chooses how the rest reaches the clipboard:
// as the editor's own copy type, as plain text, as an EMF or as a WMF. Whatever is pasted saves
// and opens again, and copying it and pasting into a new editor gives the same records.
#include "editor/card/Selection.h"
#include "editor/clipboard/ClipboardPayload.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "fuzz/EditorFuzzing.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/UiService.h"

#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The document, the card that shows it and the selection over it: one editor without a window.
struct Editor {
    lm::ui::GraphicContainer card;
    lm::editor::LayoutDocument doc;
    lm::editor::Selection selection;
    std::unique_ptr<lm::editor::EditCommands> commands;

    Editor() {
        lm::fuzz::PrepareDocument(doc, lm::fuzz::WorkFolder() / "host");
        doc.SetZoom(100);
        doc.SetCardSizeMm("85.60", "53.98");
        doc.AttachCard(&card);
        selection.InitSelection(doc, card);
        commands = std::make_unique<lm::editor::EditCommands>(doc, selection);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    auto mime = std::make_unique<QMimeData>();
    switch (data[0] % 4) {
    case 0:
        mime->setData(lm::editor::kCopyObjectMimeType, bytes);
        break;
    case 1:
        mime->setText(lm::AnsiToQString(lm::AnsiString(bytes.constData(), bytes.size())));
        break;
    case 2:
        mime->setData(lm::editor::kEmfMimeType, bytes);
        break;
    default:
        mime->setData(lm::editor::kWmfMimeType, bytes);
        break;
    }
    lm::ui::Ui().SetClipboard(std::move(mime));

    Editor first;
    if (first.commands->Paste1Click() == 0)
        return 0;
    if (first.doc.Count() == 0)
        lm::fuzz::Fail("a paste said it made objects but the document holds none");
    lm::fuzz::CheckSaveAndReopen(first.doc, "pasted.lmb", true);

    first.selection.SelectAll();
    if (!first.commands->Copy1Click())
        lm::fuzz::Fail("the pasted objects cannot be copied");
    Editor second;
    second.commands->Paste1Click();
    const lm::AnsiStringList records = lm::fuzz::Records(first.doc);
    const lm::AnsiStringList again = lm::fuzz::Records(second.doc);
    if (again != records) {
        std::string detail;
        for (const auto& r : records)
            detail += r + "\n";
        detail += "----\n";
        for (const auto& r : again)
            detail += r + "\n";
        lm::fuzz::Fail("copied and pasted into a new editor, the records differ", detail);
    }
    return 0;
}
