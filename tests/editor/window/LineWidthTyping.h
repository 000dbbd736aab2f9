// The line width typed key by key into the shape page's box and left with Enter, for the
// offscreen and the real-window tests: only widths in the box's range reach the shape, and
// what the box cannot take is refused and the shape's width shown again.
#pragma once

#include "editor/document/LayoutObject.h"
#include "engine/controls/TExShape.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace lm::test {

struct LineWidthCase {
    const char* typed;
    const char* psz;     // the shape's psz afterwards, also shown in the box
    const char* message; // UTF-8; nullptr: none
};

inline constexpr const char* kLineWidthRange = "Värdet måste vara mellan 0 och 100.";

// The shape starts at psz 0.25; "1" is taken on the way to each of the first three, and given
// back when the whole text is refused.
inline const LineWidthCase kLineWidthCases[] = {
    {"1e400", "0.25", "'1e400' is not a valid floating point value"},
    {"1e40", "0.25", kLineWidthRange},
    {"150", "0.25", kLineWidthRange},
    {"100", "100", nullptr},
    {"0,5", "0,5", nullptr},
    {"abc", "0.25", "'abc' is not a valid floating point value"},
    {"-5", "0.25", kLineWidthRange},
    {"", "0.25", nullptr},
};

// Types C into Edit key by key after emptying it (Key sends one key where a user would), ends
// with Enter and checks the shape, the box and the message. WidestPen: the pen in pixels of the
// widest line the box takes, at the window's zoom.
inline void TypeLineWidth(const LineWidthCase& c, QLineEdit* edit,
                          const editor::LayoutObject& shape, ui::FakeUi& fake, int widestPen,
                          const std::function<void(QWidget*, Qt::Key, QChar)>& key) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    const std::size_t shown = fake.shown().size();
    if (c.message != nullptr)
        fake.ExpectMessageBox(Utf8ToAnsi(c.message), std::nullopt, std::nullopt, ui::IDOK);
    const auto pen = [&] { return shape.ControlAs<TExShape>()->Pen().Width(); };
    int widest = pen();
    edit->selectAll();
    key(edit, Qt::Key_Backspace, QChar());
    widest = std::max(widest, pen());
    for (const QChar ch : QString::fromUtf8(c.typed)) {
        key(edit, Qt::Key_unknown, ch);
        widest = std::max(widest, pen());
    }
    key(edit, Qt::Key_Return, QChar());
    fake.Verify();
    EXPECT_EQ(fake.shown().size(), shown + (c.message != nullptr ? 1 : 0));
    if (c.message != nullptr && fake.shown().size() > shown) {
        EXPECT_NE(fake.shown().back().flags & ui::MB_ICONERROR, 0u);
    }
    EXPECT_LE(widest, widestPen);
    EXPECT_EQ(shape.StoredValue("psz"), c.psz);
    EXPECT_EQ(QStringToAnsi(edit->text()), c.psz);
}

} // namespace lm::test
