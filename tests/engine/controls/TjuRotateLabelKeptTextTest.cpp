// Labels keep what their text covers between paints: a card of labels of many looks, changed
// step by step (text, font, size, zoom, style, turn, alignment, wrapping, spacing, colour,
// bounds), paints the pixels of the same card made afresh and painted once.
#include "engine/controls/TjuRotateLabel.h"

#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lm {
namespace {

// Takes a fixed list of label descriptions through a chain of edits and compares, state by state,
// a container of labels that has lived through the earlier states with one created on the spot.
// The descriptions are plain values, copied out under a name for each state. Apply turns them into
// label properties for both containers, so a difference in pixels points to something the
// long-lived labels remember. The states run in their listed order, since that history is what is
// being tested.
constexpr int kW = 360;
constexpr int kH = 260;

// Card() fills this by position, so the order of the fields matters: exchanging the neighbouring
// wrap and clip, for example, would still compile. The bounds are edges (left, top, right,
// bottom), not a size.
struct Look {
    AnsiString caption;
    AnsiString font = "Arial";
    int height = -11;
    unsigned style = 0;
    TjuAngle angle = ang0;
    TAlignment alignment = taLeftJustify;
    TTextLayout layout = tlTop;
    bool wrap = false;
    bool clip = false;
    int extraSpace = 0;
    gfx::Color colour = gfx::kBlack;
    bool transparent = true;
    gfx::Rect bounds;
};

// Sets every property a Look holds, changed or not, because a kept label still carries the values
// of the state before. A field added to Look has to be set here too, or its changes test nothing.
void Apply(TjuRotateLabel& l, const Look& look) {
    l.SetLoading(true); // the angle exchanges no sides; the bounds are set below
    l.SetCaption(look.caption);
    gfx::Font f;
    f.SetName(look.font);
    f.SetHeight(look.height);
    f.SetStyle(look.style);
    f.SetColor(look.colour);
    if (!(l.Font() == f)) // a new font starts the label's measures afresh
        l.SetFont(f);
    l.SetAngle(look.angle);
    l.SetAlignment(look.alignment);
    l.SetLayout(look.layout);
    l.SetWordWrap(look.wrap);
    l.SetClipText(look.clip);
    l.SetExtraSpace(look.extraSpace);
    l.SetColor(gfx::RgbColor(230, 240, 200));
    l.SetTransparent(look.transparent);
    l.SetBounds(look.bounds.Left, look.bounds.Top, look.bounds.Width(), look.bounds.Height());
    l.SetLoading(false);
}

// The card's labels at zoom 1.
std::vector<Look> Card() {
    // States() picks labels by their index in this list, so a new look belongs at the end. The
    // last one lies across labels 1 to 5. Accented letters are single bytes written as hex
    // escapes; an escape takes in all hex digits after it, so a letter from a to f right behind
    // one would need a split literal.
    return {
        {"Namn: Anna Andersson",
         "Arial",
         -11,
         0,
         ang0,
         taLeftJustify,
         tlTop,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {10, 10, 150, 26}},
        {"Fet och kursiv text",
         "Times New Roman",
         -15,
         gfx::FontBold | gfx::FontItalic,
         ang0,
         taCenter,
         tlTop,
         false,
         false,
         0,
         gfx::RgbColor(200, 0, 0),
         true,
         {10, 30, 200, 50}},
        {"Radbruten text som inte ryms p\xE5 en rad",
         "Arial",
         -12,
         0,
         ang0,
         taLeftJustify,
         tlCenter,
         true,
         false,
         0,
         gfx::RgbColor(0, 0, 160),
         false,
         {170, 10, 270, 70}},
        {"H\xF6gerst\xE4lld",
         "Courier New",
         -13,
         0,
         ang0,
         taRightJustify,
         tlTop,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {220, 80, 350, 100}},
        {"Klippt text som \xE4r f\xF6r l\xE5ng",
         "Arial",
         -14,
         0,
         ang0,
         taLeftJustify,
         tlTop,
         false,
         true,
         0,
         gfx::kBlack,
         false,
         {10, 60, 110, 80}},
        {"Gl\xE4pp 20 %",
         "DejaVu Sans",
         -10,
         0,
         ang0,
         taLeftJustify,
         tlBottom,
         false,
         false,
         20,
         gfx::RgbColor(0, 120, 0),
         true,
         {10, 90, 200, 120}},
        {"Upp\xE5t",
         "Arial",
         -12,
         0,
         ang90,
         taLeftJustify,
         tlTop,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {320, 110, 340, 200}},
        {"Upp och ner",
         "Arial",
         -12,
         gfx::FontUnderline,
         ang180,
         taCenter,
         tlTop,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {150, 120, 260, 140}},
        {"Ned\xE5t",
         "Times New Roman",
         -12,
         gfx::FontBold,
         ang270,
         taRightJustify,
         tlTop,
         false,
         true,
         0,
         gfx::kBlack,
         false,
         {290, 110, 310, 220}},
        {"Tv\xE5\r\nrader",
         "Arial",
         -11,
         gfx::FontStrikeOut,
         ang0,
         taCenter,
         tlCenter,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {10, 130, 120, 180}},
        {"Smallfonts 6 pt",
         "Smallfonts",
         -8,
         0,
         ang0,
         taLeftJustify,
         tlTop,
         false,
         false,
         0,
         gfx::kBlack,
         true,
         {130, 150, 250, 165}},
        {"\xD6verlappar de andra",
         "Arial",
         -16,
         gfx::FontItalic,
         ang0,
         taLeftJustify,
         tlTop,
         true,
         false,
         0,
         gfx::RgbColor(120, 0, 120),
         true,
         {60, 40, 230, 110}},
    };
}

// The card at Zoom: sizes and places scaled as the editor scales them.
std::vector<Look> Zoomed(std::vector<Look> looks, double zoom) {
    // The cast cuts towards zero for negative heights as well: -15 at 1.5 is -22.5 and becomes
    // -22.
    auto z = [zoom](int v) { return static_cast<int>(v * zoom); };
    for (Look& l : looks) {
        l.height = z(l.height);
        // Edges are scaled one by one, so a width can be a pixel off the scaled width: 13 to 123
        // at 0.75 gives 9 to 92, which is 83, while 110 * 0.75 cut is 82.
        l.bounds = {z(l.bounds.Left), z(l.bounds.Top), z(l.bounds.Right), z(l.bounds.Bottom)};
    }
    return looks;
}

// The card through its changes, each state a whole card.
std::vector<std::pair<std::string, std::vector<Look>>> States() {
    std::vector<std::pair<std::string, std::vector<Look>>> states;
    // The edits below add up: card is not reset, and emplace_back copies it as it stands, so later
    // states keep the earlier changes.
    std::vector<Look> card = Card();
    states.emplace_back("as made", card);
    card[0].caption = "Namn: Bertil Berg";
    card[3].caption = "Annan text";
    states.emplace_back("texts changed", card);
    card[1].font = "Arial";
    card[5].font = "Liberation Serif";
    states.emplace_back("fonts changed", card);
    card[0].height = -14;
    card[2].height = -9;
    states.emplace_back("sizes changed", card);
    card[0].style = gfx::FontBold;
    card[3].style = gfx::FontItalic | gfx::FontUnderline;
    states.emplace_back("styles changed", card);
    card[0].angle = ang90;
    // Apply holds back the exchange of sides, so a turned label needs its new bounds spelled out:
    // label 0 goes from 140 x 16 to 20 x 140.
    card[0].bounds = {10, 10, 30, 150};
    card[6].angle = ang0;
    card[6].bounds = {300, 110, 350, 130};
    states.emplace_back("turned", card);
    card[2].alignment = taCenter;
    card[4].alignment = taRightJustify;
    card[9].layout = tlBottom;
    states.emplace_back("aligned otherwise", card);
    card[2].wrap = false;
    card[11].wrap = false;
    card[4].wrap = true;
    states.emplace_back("wrapping changed", card);
    card[4].bounds = {10, 60, 70, 100};
    card[11].bounds = {60, 40, 160, 110};
    states.emplace_back("narrower", card);
    card[5].extraSpace = 0;
    card[10].extraSpace = 35;
    states.emplace_back("spacing changed", card);
    card[1].colour = gfx::RgbColor(0, 0, 0);
    card[11].colour = gfx::RgbColor(255, 255, 255);
    states.emplace_back("colours changed", card);
    for (Look& l : card)
        l.bounds = l.bounds.Offset(3, 2);
    states.emplace_back("moved", card);
    // Each zoom starts from the same unscaled card, so the cuts do not pile up, and the closing
    // 1.0 gives the looks of "moved" again. At 2.0 some labels lie partly or wholly outside the
    // 360 x 260 card, in both containers alike.
    for (double zoom : {1.5, 2.0, 0.75, 1.0})
        states.emplace_back("zoom " + std::to_string(zoom), Zoomed(card, zoom));
    return states;
}

struct LabelCard {
    ui::GraphicContainer box;
    std::vector<TjuRotateLabel*> labels;

    explicit LabelCard(std::size_t n) {
        box.resize(kW, kH);
        box.SetColor(gfx::RgbColor(250, 250, 245));
        for (std::size_t i = 0; i < n; ++i)
            labels.push_back(box.Add(std::make_unique<TjuRotateLabel>()));
    }
    // The list may not be longer than the n given to the constructor, as labels is indexed
    // unchecked; with a shorter one the remaining labels would keep their former look.
    void Show(const std::vector<Look>& looks) {
        for (std::size_t i = 0; i < looks.size(); ++i)
            Apply(*labels[i], looks[i]);
    }
    // As the card's window paints: a 32-bit image, the whole card.
    QImage Painted() {
        QImage image(kW, kH, QImage::Format_RGB32);
        // A new QImage has undefined pixels and the comparison covers all of them, so both cards
        // need the same start.
        image.fill(0);
        gfx::RasterCanvas canvas(image);
        box.PaintTo(canvas, gfx::Rect{});
        return image;
    }
};

TEST(TjuRotateLabelKeptText, PaintedAgainAfterChangesAsANewCardPaintsOnce) {
    // Made once, outside the loop, so that its labels carry what they hold from state to state. No
    // state adds or drops a look, so this count fits all.
    LabelCard kept(Card().size());
    for (const auto& [name, looks] : States()) {
        SCOPED_TRACE(name);
        kept.Show(looks);
        LabelCard fresh(looks.size());
        fresh.Show(looks);
        const QImage once = fresh.Painted();
        EXPECT_EQ(kept.Painted(), once) << "first paint after the change";
        EXPECT_EQ(kept.Painted(), once) << "second paint, the text kept";
        EXPECT_EQ(kept.Painted(), once) << "from what was kept";
    }
}

} // namespace
} // namespace lm
