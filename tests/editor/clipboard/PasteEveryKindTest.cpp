// One record of every kind pasted from another editor into a card layout and into an interface
// layout: each object record arrives whole and comes back byte for byte; a record that makes
// no object is refused with one message and nothing of the paste is kept.
#include "editor/clipboard/ClipboardPayload.h"
#include "editor/clipboard/EditCommands.h"
#include "editor/history/UndoHistory.h"
#include "editor/window/TMain.h"
#include "engine/layout/ImageStore.h"
#include "engine/layout/LayoutRecords.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Locale.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/support/TestSupport.h"

#include <QMimeData>
#include <algorithm>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

enum class Outcome {
    Pasted,  // one object, its record written back as it came
    Refused, // nothing pasted, one message
};

struct KindCase {
    const char* name;
    const char* record;
    const char* written; // the record the object writes back; nullptr: the record itself
    int kind;            // the pasted object's kind
    Outcome outcome;
};

const KindCase kKinds[] = {
    {"FixedText",
     "typftx\tlft10.00\ttop5.00\twid30.00\thei6.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
     "fxs0\tdatHej",
     nullptr, 107, Outcome::Pasted},
    {"DataText",
     "typdtx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
     "fxs0\tdatKund[DB]",
     nullptr, 107, Outcome::Pasted},
    // A text of fixed words and fields; an old "ctx" type is written as "ftx".
    {"CombinedText",
     "typctx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
     "fxs0\tdat!!special:ft\"Nr \"!kd05\"Kund\"!",
     "typftx\tlft1.00\ttop2.00\twid20.00\thei5.00\tang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\t"
     "fxs0\tdat!!special:ft\"Nr \"!kd05\"Kund\"!",
     107, Outcome::Pasted},
    {"FixedPicture", "typfim\tlft1.00\ttop1.00\twid10.00\thei5.00\trat1\tang0\tdatlogo.bmp",
     nullptr, 104, Outcome::Pasted},
    {"TwoOfFive",
     "typbar\tlft5.00\ttop5.00\twid40.00\thei10.00\tdig8\ttic1.50\ttin0.50\tang0\tchk1\t"
     "dat12345678",
     nullptr, 103, Outcome::Pasted},
    {"Barcode",
     "typbam\tlft5.00\ttop20.00\twid50.00\thei10.00\tbtpcode39\tang0\ttdt00000000\t"
     "dat!!special:",
     nullptr, 113, Outcome::Pasted},
    {"Shape", "typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd1\t", nullptr,
     106, Outcome::Pasted},
    {"CardObject", "typcrd\tlft0.00\ttop0.00\twid50.00\thei30.00\tbak1\tprn1\t", nullptr, 121,
     Outcome::Pasted},
    {"Photo", "typpho\tlft1.00\ttop1.00\twid15.00\thei20.00\trat1\tknd34\tang0\t", nullptr, 105,
     Outcome::Pasted},
    // The list record holds settings of a list layout, no object.
    {"ListObject",
     "typlob\tlft10\ttop10\twid190.00\thei277.00\tbcl16777215\tpcl0\tpsz0,25\tfnmArial\t"
     "rhe5\tfsz2.75\tfsp8\tfst0\tcol0\tron1\tcon0\tcnmNamn;\tcwd50;\t",
     nullptr, 141, Outcome::Refused},
    {"DataField",
     "typdfl\tlft1.00\ttop1.00\twid25.00\tbcl16777215\tfnmArial\tfsz2.75\tfst0\tcol0\tlon1\t"
     "lfxNamn:\tdatNamn[DB]",
     nullptr, 131, Outcome::Pasted},
    {"DataFieldFreeHeight",
     "typdfl\tlft1.00\ttop10.00\twid25.00\thei12.00\tbcl-2147483643\tfnmArial\tfsz2.75\tfst1\t"
     "col0\tprn0\tmul1\tdatAdress[DB]",
     nullptr, 131, Outcome::Pasted},
};

struct LayoutCase {
    const char* name;
    const char* file; // its extension gives the layout's kind
};

const LayoutCase kLayouts[] = {{"Card", "kort.lma"}, {"Interface", "face.lmi"}};

// How the copy reaches the editor: our own type's bytes, or only the plain text (as from a
// program that keeps nothing else).
enum class Carrier { OwnType, PlainText };

const AnsiString kHeader = "typcsz\tver4.12\twid85.60\thei53.98\t";
const AnsiString kKeep = "typshp\tlft2.00\ttop2.00\twid4.00\thei4.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t";

std::string PictureBytes() {
    gfx::Bitmap bitmap(4, 2);
    for (int x = 0; x < 4; ++x)
        bitmap.SetPixel(x, 1, gfx::RgbColor(x * 60, 20, 200));
    const std::vector<std::uint8_t> bytes = gfx::WriteBmp(bitmap);
    return std::string(bytes.begin(), bytes.end());
}

class PasteEveryKind : public ::testing::TestWithParam<std::tuple<LayoutCase, KindCase, Carrier>> {
protected:
    lm::test::TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    // The records above are written with a decimal point.
    char separator = DecimalSeparator();
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator(separator); }

    // The layout with one object of its own, which a paste must leave alone.
    std::filesystem::path WriteLayout(const LayoutCase& layout) {
        const AnsiString text = JoinLayoutLines({kHeader, kKeep});
        if (AnsiString(layout.file).ends_with(".lma"))
            return folder.write(layout.file, text);
        return folder.write(layout.file, PackLayout(text, {}));
    }
    // The clipboard as another editor leaves it after copying Records (pictures included).
    void PutCopyOnClipboard(const AnsiStringList& records, Carrier carrier) {
        lm::test::TempFolder source;
        ImageStore store(source.path());
        store.EnsureImageStore(true);
        ASSERT_TRUE(store.SaveToImageStore("logo.bmp", PictureBytes()));
        PackSources sources;
        sources.store = &store;
        sources.hostDir = source.path().string() + "/";
        const std::string text = ClipboardCopyText("7", records, sources);
        auto mime = std::make_unique<QMimeData>();
        if (carrier == Carrier::OwnType)
            mime->setData(kCopyObjectMimeType, QByteArray(text.data(), qsizetype(text.size())));
        else
            mime->setText(AnsiToQString(text));
        fake.SetClipboard(std::move(mime));
    }
};

TEST_P(PasteEveryKind, AnObjectWithItsRecordOrOneMessageAndNothing) {
    const auto& [layout, kind, carrier] = GetParam();
    TMain w;
    w.OpenLayout(WriteLayout(layout).string());
    ASSERT_EQ(w.document().Count(), 1);
    const AnsiString cardWidth = w.document().Header().CardWidthMm;
    PutCopyOnClipboard({kind.record}, carrier);
    if (kind.outcome == Outcome::Refused)
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);

    w.Paste1Click();

    fake.Verify();
    if (kind.outcome == Outcome::Refused) {
        ASSERT_EQ(fake.shown().size(), 1u);
        EXPECT_NE(fake.shown()[0].text.find(RecordTypeOf(kind.record)), AnsiString::npos)
            << fake.shown()[0].text;
        EXPECT_EQ(w.document().Count(), 1);
        EXPECT_EQ(w.history().Count(), 0);
        EXPECT_FALSE(w.Save1->isEnabled());
        EXPECT_EQ(w.document().Header().CardWidthMm, cardWidth);
        return;
    }
    EXPECT_TRUE(fake.shown().empty()) << fake.shown()[0].text;
    ASSERT_EQ(w.document().Count(), 2);
    EXPECT_EQ(w.document().ObjectRecord(w.document().At(0)), kKeep);
    LayoutObject& pasted = w.document().At(1);
    EXPECT_EQ(w.document().ObjectRecord(pasted), kind.written ? kind.written : kind.record);
    EXPECT_EQ(static_cast<int>(pasted.Kind()), kind.kind);
    EXPECT_TRUE(pasted.Control().Visible());
    ASSERT_EQ(w.selection().Count(), 1);
    EXPECT_EQ(w.selection().SelectedObject(0), &pasted);
    EXPECT_EQ(w.history().Count(), 1);
    EXPECT_TRUE(w.Save1->isEnabled());
}

// A paste mixing good records with one that cannot be pasted keeps none of them.
TEST_P(PasteEveryKind, OneBadRecordKeepsTheWholePasteOut) {
    const auto& [layout, kind, carrier] = GetParam();
    TMain w;
    w.OpenLayout(WriteLayout(layout).string());
    const AnsiString broken = // a free height without its height
        "typdfl\tlft1.00\ttop1.00\twid25.00\tmul1\tdatNamn[DB]";
    const AnsiString list = std::find_if(std::begin(kKinds), std::end(kKinds), [](const auto& k) {
                                return k.outcome == Outcome::Refused;
                            })->record;
    for (const AnsiString& bad : {list, broken}) {
        PutCopyOnClipboard({kind.record, bad, kKeep}, carrier);
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        w.Paste1Click();
        fake.Verify();
        EXPECT_EQ(w.document().Count(), 1);
        EXPECT_EQ(w.history().Count(), 0);
    }
    ASSERT_EQ(fake.shown().size(), 2u);
    // Each message names the record that stopped the paste.
    EXPECT_NE(fake.shown()[0].text.find("\"lob\""), AnsiString::npos) << fake.shown()[0].text;
    const AnsiString second = kind.outcome == Outcome::Pasted ? "data-field box 2 of 3" : "\"lob\"";
    EXPECT_NE(fake.shown()[1].text.find(second), AnsiString::npos) << fake.shown()[1].text;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PasteEveryKind,
    ::testing::Combine(::testing::ValuesIn(kLayouts), ::testing::ValuesIn(kKinds),
                       ::testing::Values(Carrier::OwnType, Carrier::PlainText)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
               (std::get<2>(info.param) == Carrier::OwnType ? "" : "_PlainText");
    });

} // namespace
} // namespace lm::editor
