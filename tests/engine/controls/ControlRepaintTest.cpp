// The card controls on a shown card: a property set to the value it has paints nothing again,
// another value paints the control again.
#include "engine/controls/TExShape.h"
#include "engine/controls/TLinjalx.h"
#include "engine/controls/TQorPanel.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/ui/GraphicContainer.h"
#include "tests/engine/support/PaintCounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

using test::PaintCounter;

// An update that a setter asks for is only posted, so its paint arrives when the event loop runs,
// and handling one event may post another; hence a few rounds. If a count were read without this
// call, it would be 0 even for a setter that does repaint.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// One row of a test's table. Both calls run on the same control, same before changed, so changed
// starts from the value the control was made with. Each same reads the value back through the
// getter, which keeps the rows free of assumed defaults.
template <class T> struct Setter {
    std::string name;
    std::function<void(T&)> same;    // sets a property to the value it has
    std::function<void(T&)> changed; // sets it to another value
};

// Each setter on a new control of its own card. Widget gives the widget whose paints count.
template <class T>
void ExpectPaintsOnlyForChanges(const std::vector<Setter<T>>& setters,
                                const std::function<T*(ui::GraphicContainer&)>& make,
                                const std::function<QWidget*(ui::GraphicContainer&, T&)>& widget) {
    // A new card per row keeps the value changed by one row from becoming the start value of the
    // next.
    for (const Setter<T>& s : setters) {
        ui::GraphicContainer card;
        card.resize(300, 200);
        T* control = make(card);
        PaintCounter counter;
        // The filter goes in before the card is shown, so that the first paint is counted as well.
        // The counter is declared after the card and so is destroyed before it; Qt drops a
        // destroyed filter object from the widget by itself.
        widget(card, *control)->installEventFilter(&counter);
        card.show();
        Settle();
        // This gives the later zero a meaning: on a widget that never paints, the check for an
        // unchanged value would hold for every setter. A failed ASSERT returns from this function,
        // so the rows after it are not run.
        ASSERT_GT(counter.paints, 0) << s.name << ": the card was never painted";
        // The paints caused by showing the card must not count against the setter.
        counter.paints = 0;
        s.same(*control);
        // A paint still waiting here would be missed by the next check and then be credited to the
        // changed value.
        Settle();
        EXPECT_EQ(counter.paints, 0) << s.name << " set to the value it has";
        s.changed(*control);
        Settle();
        EXPECT_GT(counter.paints, 0) << s.name << " set to another value";
    }
}

// The card takes over the control, so the returned pointer is good only while the card holds it.
// The bounds are left, top, width and height; they lie well inside the 300 x 200 card, so a
// repaint of the control has a visible area.
template <class T> T* OnCard(ui::GraphicContainer& card) {
    T* control = card.Add(std::make_unique<T>());
    control->SetBounds(10, 10, 120, 60);
    return control;
}

// Controls added through OnCard are drawn by the card, so their repaint is seen as a paint of the
// card. The control parameter is there to match the widget argument of the helper, which the panel
// test does use.
template <class T> QWidget* TheCard(ui::GraphicContainer& card, T&) {
    return &card;
}

TEST(ControlRepaint, ShapeOnlyForChanges) {
    // The type is named because it cannot be deduced from a braced list of lambdas. The changed
    // calls pick a value by looking at the present one: a new shape is a rectangle at opacity 100,
    // so it becomes an ellipse, and 50.
    ExpectPaintsOnlyForChanges<TExShape>(
        {
            {"Shape", [](TExShape& c) { c.SetShape(c.Shape()); },
             [](TExShape& c) { c.SetShape(c.Shape() == stEllipse ? stRectangle : stEllipse); }},
            {"Opacity", [](TExShape& c) { c.SetOpacity(c.Opacity()); },
             [](TExShape& c) { c.SetOpacity(c.Opacity() == 50 ? 60 : 50); }},
        },
        OnCard<TExShape>, TheCard<TExShape>);
}

TEST(ControlRepaint, RulerOnlyForChanges) {
    // Doubling the zoom is a change only because it is not 0: a new ruler goes from 1.0 to 2.0.
    // The exclusive or with 0xFFFFFF flips all 24 colour bits, so the result differs from any
    // colour the ruler may start with.
    ExpectPaintsOnlyForChanges<TLinjalx>(
        {
            {"Sida", [](TLinjalx& c) { c.SetSida(c.Sida()); },
             [](TLinjalx& c) { c.SetSida(c.Sida() == lsTop ? lsBottom : lsTop); }},
            {"Zr", [](TLinjalx& c) { c.SetZr(c.Zr()); }, [](TLinjalx& c) { c.SetZr(c.Zr() * 2); }},
            {"ActiveSz", [](TLinjalx& c) { c.SetActiveSz(c.ActiveSz()); },
             [](TLinjalx& c) { c.SetActiveSz(c.ActiveSz() + 5); }},
            {"ActiveColor", [](TLinjalx& c) { c.SetActiveColor(c.ActiveColor()); },
             [](TLinjalx& c) { c.SetActiveColor(c.ActiveColor() ^ 0xFFFFFF); }},
            {"Color", [](TLinjalx& c) { c.SetColor(c.Color()); },
             [](TLinjalx& c) { c.SetColor(c.Color() ^ 0xFFFFFF); }},
        },
        OnCard<TLinjalx>, TheCard<TLinjalx>);
}

TEST(ControlRepaint, BarcodeOnlyForChanges) {
    const auto make = [](ui::GraphicContainer& card) {
        Tju2of5* c = OnCard<Tju2of5>(card);
        c->SetMaxSiffror(8);
        // Zero filling and the check digit are on in a new control, so the text is stored as
        // "0001234". The same call therefore sets seven digits, not the four given here.
        c->SetText("1234");
        return c;
    };
    ExpectPaintsOnlyForChanges<Tju2of5>(
        {
            {"Orientation", [](Tju2of5& c) { c.SetOrientation(c.Orientation()); },
             [](Tju2of5& c) {
                 // Turning the code also exchanges its width and height, so this row covers a
                 // change of size together with the change of direction.
                 c.SetOrientation(c.Orientation() == bcHorizontal ? bcVertical : bcHorizontal);
             }},
            {"MaxSiffror", [](Tju2of5& c) { c.SetMaxSiffror(c.MaxSiffror()); },
             [](Tju2of5& c) { c.SetMaxSiffror(c.MaxSiffror() + 2); }},
            {"Text", [](Tju2of5& c) { c.SetText(c.Text()); },
             [](Tju2of5& c) { c.SetText("5678"); }},
            // A record read into the control sets its text while it loads.
            {"Text while loading",
             [](Tju2of5& c) {
                 // Loading switches off some of the control's adjustments, so a setter may take
                 // another path then. It is switched off again before the events run, so the paint
                 // itself happens in the normal state.
                 c.SetLoading(true);
                 c.SetText(c.Text());
                 c.SetLoading(false);
             },
             [](Tju2of5& c) {
                 c.SetLoading(true);
                 c.SetText("5678");
                 c.SetLoading(false);
             }},
            {"NollUtfyll", [](Tju2of5& c) { c.SetNollUtfyll(c.NollUtfyll()); },
             [](Tju2of5& c) { c.SetNollUtfyll(!c.NollUtfyll()); }},
            {"Check", [](Tju2of5& c) { c.SetCheck(c.Check()); },
             [](Tju2of5& c) { c.SetCheck(!c.Check()); }},
            {"QuietZone", [](Tju2of5& c) { c.SetQuietZone(c.QuietZone()); },
             [](Tju2of5& c) { c.SetQuietZone(!c.QuietZone()); }},
        },
        make, TheCard<Tju2of5>);
}

TEST(ControlRepaint, RotatedLabelOnlyForChanges) {
    const auto make = [](ui::GraphicContainer& card) {
        TjuRotateLabel* c = OnCard<TjuRotateLabel>(card);
        // Automatic sizing is off before the caption is set, and the bounds are given once more
        // afterwards, so the label is 120 x 60 whatever size it took on before. The AutoSize row
        // thus starts from false.
        c->SetAutoSize(false);
        c->SetCaption("Text");
        c->SetBounds(10, 10, 120, 60);
        return c;
    };
    ExpectPaintsOnlyForChanges<TjuRotateLabel>(
        {
            {"Caption", [](TjuRotateLabel& c) { c.SetCaption(c.Caption()); },
             [](TjuRotateLabel& c) { c.SetCaption("Other"); }},
            {"Color", [](TjuRotateLabel& c) { c.SetColor(c.Color()); },
             [](TjuRotateLabel& c) { c.SetColor(c.Color() ^ 0xFFFFFF); }},
            {"Alignment", [](TjuRotateLabel& c) { c.SetAlignment(c.Alignment()); },
             [](TjuRotateLabel& c) {
                 c.SetAlignment(c.Alignment() == taCenter ? taLeftJustify : taCenter);
             }},
            {"Layout", [](TjuRotateLabel& c) { c.SetLayout(c.Layout()); },
             [](TjuRotateLabel& c) { c.SetLayout(c.Layout() == tlCenter ? tlTop : tlCenter); }},
            {"Transparent", [](TjuRotateLabel& c) { c.SetTransparent(c.Transparent()); },
             [](TjuRotateLabel& c) { c.SetTransparent(!c.Transparent()); }},
            {"AutoSize", [](TjuRotateLabel& c) { c.SetAutoSize(c.AutoSize()); },
             [](TjuRotateLabel& c) { c.SetAutoSize(!c.AutoSize()); }},
            {"Angle", [](TjuRotateLabel& c) { c.SetAngle(c.Angle()); },
             [](TjuRotateLabel& c) { c.SetAngle(c.Angle() == ang180 ? ang0 : ang180); }},
            {"ClipText", [](TjuRotateLabel& c) { c.SetClipText(c.ClipText()); },
             [](TjuRotateLabel& c) { c.SetClipText(!c.ClipText()); }},
            {"ExtraSpace", [](TjuRotateLabel& c) { c.SetExtraSpace(c.ExtraSpace()); },
             [](TjuRotateLabel& c) { c.SetExtraSpace(c.ExtraSpace() + 20); }},
            {"WordWrap", [](TjuRotateLabel& c) { c.SetWordWrap(c.WordWrap()); },
             [](TjuRotateLabel& c) { c.SetWordWrap(!c.WordWrap()); }},
            {"Opacity", [](TjuRotateLabel& c) { c.SetOpacity(c.Opacity()); },
             [](TjuRotateLabel& c) { c.SetOpacity(c.Opacity() == 50 ? 60 : 50); }},
        },
        make, TheCard<TjuRotateLabel>);
}

TEST(ControlRepaint, PanelOnlyForChanges) {
    const auto make = [](ui::GraphicContainer& card) {
        // The panel is a widget of its own, owned and deleted by the card as its Qt parent. It has
        // to exist before the card is shown, since a child added to a visible parent stays hidden
        // until it is shown itself.
        auto* panel = new TQorPanel(&card);
        panel->setGeometry(10, 10, 120, 60);
        return panel;
    };
    // The paints are counted on the panel itself here; a paint of the card around it does not
    // count.
    const auto itself = [](ui::GraphicContainer&, TQorPanel& panel) -> QWidget* { return &panel; };
    ExpectPaintsOnlyForChanges<TQorPanel>(
        {
            {"Transparent", [](TQorPanel& c) { c.SetTransparent(c.Transparent()); },
             [](TQorPanel& c) { c.SetTransparent(!c.Transparent()); }},
            {"Caption", [](TQorPanel& c) { c.SetCaption(c.Caption()); },
             [](TQorPanel& c) { c.SetCaption("Other"); }},
            {"Color", [](TQorPanel& c) { c.SetColor(c.Color()); },
             [](TQorPanel& c) { c.SetColor(c.Color() ^ 0xFFFFFF); }},
            {"BevelOuter", [](TQorPanel& c) { c.SetBevelOuter(c.BevelOuter()); },
             [](TQorPanel& c) {
                 // A new panel is raised, so this row lowers it.
                 c.SetBevelOuter(c.BevelOuter() == bvRaised ? bvLowered : bvRaised);
             }},
        },
        make, itself);
}

} // namespace
} // namespace lm
