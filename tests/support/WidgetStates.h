#pragma once
// A window's widget states as text: one sorted line per named widget and action, so that a
// test can compare what a user sees (and what the code sets up) with a reference kept in the
// repository.
//
// A line is the objectName path below the window ("ToolBar1/btSave"; unnamed widgets are
// left out of the path, a repeated path gets "#2", "#3"), then the class and the states that
// apply to it: enabled, visible (shown with the window; in a tool bar by its action), checked,
// text or title, tooltip, focus policy and place in the window's Tab chain, ranges, steps and
// values, what edits accept and how they show it (read-only, length, echo, alignment,
// validator, wrapping, rich text), label alignment and wrapping, tool button popup mode and
// menu, default buttons, minimum and maximum sizes that are not Qt's defaults, fonts, colours,
// cursors and style sheets a widget sets for itself, its button group, the size policy of the
// code's own widget classes, its layout's spacing, margins, spacers, stretch and alignment,
// and the geometry of widgets that no layout places. The window adds its title, frame,
// modality, the widget that takes its keys and, once sized and placed, its size and whether
// it stands centred on the screen.
// Actions give text, enabled, visible, checked, shortcut, icon, data and group; timers of the
// window's code their interval, single shot and, while the window is hidden, whether they run.
// Sizes that a layout computes are left out, so the lines do not change with the window's
// size.
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class QWidget;

namespace lm::test {

// The lines of Window's tree, Window itself first as ".", the rest sorted.
std::vector<std::string> WidgetStateLines(const QWidget& window);

// A part of the lines that differs from run to run (a folder, a file date): every match of
// Pattern (ECMAScript) becomes Replacement before the comparison.
struct Substitution {
    std::string pattern;
    std::string replacement;
};

// A pattern that matches Text as it is written.
std::string LiteralPattern(const std::string& text);

// Compares Window's lines with the reference tests/<Reference> of the source tree; the
// failure lists the lines that differ ("-" reference, "+" now). With
// LM_UPDATE_WIDGET_STATES=1 the reference is written instead and the comparison passes.
::testing::AssertionResult MatchesWidgetStates(const QWidget& window, const std::string& reference,
                                               const std::vector<Substitution>& substitutions = {});

} // namespace lm::test
