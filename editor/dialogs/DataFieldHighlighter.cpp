#include "editor/dialogs/DataFieldHighlighter.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>

namespace lm::editor {

DataFieldHighlighter::DataFieldHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    setObjectName("DataFieldHighlighter");
    ranges_ = DataFieldRanges(document->toPlainText());
    // Connected after the base class's own handler: the whole document is recoloured, since a
    // brace typed in one line can open or close a reference begun in another.
    connect(document, &QTextDocument::contentsChange, this, [this](int, int, int) { Recolour(); });
}

DataFieldHighlighter* DataFieldHighlighter::Of(QTextDocument* document) {
    return document
               ? document->findChild<DataFieldHighlighter*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

void DataFieldHighlighter::Recolour() {
    // Applying formats marks the document dirty, which reports a change again.
    if (recolouring_)
        return;
    recolouring_ = true;
    ranges_ = DataFieldRanges(document()->toPlainText());
    {
        // Formats are no text change: the edit's change signals stay quiet.
        const QSignalBlocker quiet(document());
        rehighlight();
    }
    recolouring_ = false;
}

void DataFieldHighlighter::highlightBlock(const QString& text) {
    const int blockStart = currentBlock().position();
    const int blockEnd = blockStart + static_cast<int>(text.size());
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    for (const TextRange& range : ranges_) {
        const int from = std::max(range.start, blockStart);
        const int to = std::min(range.start + range.length, blockEnd);
        if (from < to)
            setFormat(from - blockStart, to - from, blue);
    }
}

} // namespace lm::editor
