#pragma once
// Colours the data-field references of a rich edit's document blue. The ranges come from the
// pure DataFieldRanges over the whole text, so a reference that spans a line break is coloured
// as one; every change of the document recolours it (formats only, no text change).
#include "editor/dialogs/DataFieldEditing.h"

#include <QSyntaxHighlighter>

namespace lm::editor {

class DataFieldHighlighter : public QSyntaxHighlighter {
public:
    // Owned by Document (a QObject child), like every QSyntaxHighlighter.
    explicit DataFieldHighlighter(QTextDocument* document);

    // The highlighter of Document, or null when none is attached.
    static DataFieldHighlighter* Of(QTextDocument* document);

    const std::vector<TextRange>& Ranges() const { return ranges_; }
    // Takes the ranges of the current text and recolours every line.
    void Recolour();

protected:
    void highlightBlock(const QString& text) override;

private:
    std::vector<TextRange> ranges_;
    bool recolouring_ = false;
};

} // namespace lm::editor
