// The editor's import of old .lay layouts: pictures looked for beside the layouts (names
// without regard to case, stored Windows paths mapped), asked for when found nowhere, and
// components that do not convert reported once.
#include "editor/document/LayoutFiles.h"
#include "platform/text/Cp1252.h"
#include "tests/editor/document/DocumentFixtures.h"
#include "tests/engine/layout/FormStreamFixture.h"

#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using lm::test::FormStream;

// Takes the stream by value and hands back the longer copy, so callers must assign the result. The
// Hint carries the stored picture path that the import has to find again.
FormStream Picture(FormStream s, const std::string& name, const std::string& hint) {
    return s.Begin("TImage", name).Geometry(4, 8, 40, 20).Int("Tag", 1).Str("Hint", hint).End();
}

// Wires the document's question for a missing picture to two fields: every path asked about goes
// into asked, and answer is the reply.
class OldLayoutImportTest : public test::DocumentFixture, public ::testing::Test {
protected:
    OldLayoutImportTest() {
        doc.Hooks().askLogoPath = [this](const AnsiString& missing) {
            asked.push_back(missing);
            return answer;
        };
    }
    // Layouts/<name>.lay holding the stream.
    std::filesystem::path WriteLay(const FormStream& s, const std::string& name = "gammal.lay") {
        return folder.write("Layouts/" + name, s.bytes());
    }
    // Returns the text after the last dat key of a record. The start skips the tab and the three
    // letters, and the length leaves out the final character, so the record must end in one tab:
    // "\tdatX\t" gives "X". A record without the key gives an empty string.
    static std::string Dat(const AnsiString& record) {
        const std::size_t at = record.rfind("\tdat");
        return at == AnsiString::npos ? std::string()
                                      : record.substr(at + 4, record.size() - at - 5);
    }
    AnsiStringList asked;
    // Left empty, it stands for a cancelled question.
    AnsiString answer;
};

// The card is 342 by 216 units, which the import turns into 85.50 by 54.00 mm, four units to the
// millimetre. Each test adds its components after this and closes the stream with one more End.
FormStream Card() {
    FormStream s;
    s.Begin("TfrmCard", "frmCard").Int("Width", 342).Int("Height", 216).End();
    return s;
}

// None of the stored folders exist here, so the first two pictures can only be found by file name.
// The resulting paths start at the host folder and take their spelling from the disk, not from the
// layout.
TEST_F(OldLayoutImportTest, PicturesAreFoundBesideTheLayoutsWithoutRegardToCase) {
    folder.write("LOGO/Moved.BMP", Bmp(2, 2, 0));
    folder.write("Layouts/near.bmp", Bmp(2, 2, 0));
    folder.write("Bilder/Here.bmp", Bmp(2, 2, 0));
    FormStream s = Card();
    s = Picture(s, "moved", "C:\\Gamla bilder\\moved.bmp");
    s = Picture(s, "near", "D:\\X\\NEAR.bmp");
    s = Picture(s, "relative", "\\bilder\\here.BMP"); // below the host folder
    s.End();
    AnsiStringList lines;
    AnsiString error;
    ASSERT_TRUE(ImportFormStreamLayout(doc, WriteLay(s), lines, error)) << error;
    // One header line for the card, then one line per picture in stream order.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("typcsz\tver4.12\twid85.50\thei54.00\t")) << lines[0];
    EXPECT_EQ(Dat(lines[1]), "\\LOGO\\Moved.BMP");
    EXPECT_EQ(Dat(lines[2]), "\\Layouts\\near.bmp");
    EXPECT_EQ(Dat(lines[3]), "\\Bilder\\Here.bmp");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(OldLayoutImportTest, APictureFoundNowhereIsAskedForOnceAndCancelDropsOnlyIt) {
    folder.write("other/chosen.bmp", Bmp(2, 2, 0));
    FormStream s = Card();
    s = Picture(s, "gone", "C:\\bilder\\gone.bmp");
    s = Picture(s, "lost", "C:\\bilder\\lost.bmp");
    s.Begin("TjuRotateLabel", "text").Geometry(0, 0, 40, 8).Str("Caption", "Hej").End();
    s.End();
    AnsiStringList lines;
    AnsiString error;
    answer = Utf8ToAnsi((folder.path() / "other" / "chosen.bmp").string());
    int calls = 0;
    // Replaces the fixture's hook: the first question gets the chosen file, the second an empty
    // path, which means cancel. The import still succeeds and leaves out just the second picture.
    doc.Hooks().askLogoPath = [&](const AnsiString& missing) {
        asked.push_back(missing);
        return ++calls == 1 ? answer : AnsiString();
    };
    ASSERT_TRUE(ImportFormStreamLayout(doc, WriteLay(s), lines, error)) << error;
    // The question shows the path exactly as the layout stored it.
    EXPECT_EQ(asked, (AnsiStringList{"C:\\bilder\\gone.bmp", "C:\\bilder\\lost.bmp"}));
    ASSERT_EQ(lines.size(), 3u); // header, the chosen picture, the text
    EXPECT_EQ(Dat(lines[1]), "\\other\\chosen.bmp");
    EXPECT_TRUE(lines[2].starts_with("typftx"));
}

TEST_F(OldLayoutImportTest, ComponentsThatDoNotConvertAreListedOnceAfterTheRest) {
    FormStream s = Card();
    s.Begin("TLabel", "noTag").Geometry(0, 0, 4, 4).End(); // a shape without its Tag
    s.Begin("TjuRotateLabel", "text").Geometry(0, 0, 40, 8).Str("Caption", "Hej").End();
    // Left holds text where a number belongs, so this component cannot be read, yet the import
    // goes on and still returns true.
    s.Begin("TjuRotateDBText", "broken").Str("Left", "x").End();
    s.End();
    AnsiStringList lines;
    AnsiString error;
    ASSERT_TRUE(ImportFormStreamLayout(doc, WriteLay(s), lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("typftx"));
    // Both failures share one message, with the class names in stream order.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              Utf8ToAnsi("Vissa saker kunde inte öppnas\r\nTLabel\r\nTjuRotateDBText"));
}

TEST_F(OldLayoutImportTest, MillimetresDoNotDependOnTheZoomAndAMissingFileIsNamed) {
    FormStream s = Card();
    s.Begin("TjuRotateLabel", "text").Geometry(10, 20, 40, 8).Str("Caption", "Hej").End().End();
    const auto lay = WriteLay(s);
    AnsiStringList at100, at200;
    AnsiString error;
    ASSERT_TRUE(ImportFormStreamLayout(doc, lay, at100, error));
    // The same file is read again at double zoom. Any pixel size leaking into the conversion would
    // make the two results differ.
    doc.SetZoom(200);
    ASSERT_TRUE(ImportFormStreamLayout(doc, lay, at200, error));
    EXPECT_EQ(at100, at200);
    // 10 and 20 units divided by four give 2.50 and 5.00 mm.
    EXPECT_NE(at100[1].find("lft2.50\ttop5.00\t"), AnsiString::npos) << at100[1];

    AnsiStringList none;
    EXPECT_FALSE(ImportFormStreamLayout(doc, folder.path() / "saknas.lay", none, error));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(error.starts_with("Kan inte hitta layout ")) << error;
}

// An empty file holds no objects, not bytes of something else: it opens as an empty layout.
TEST_F(OldLayoutImportTest, AnEmptyFileOpensAsALayoutWithoutObjects) {
    const auto lay = folder.write("Layouts/tom.lay", "");
    const FileOutcome opened = OpenLayout(doc, lay);
    EXPECT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(doc.Count(), 0);
}

TEST_F(OldLayoutImportTest, ACutOffStreamIsAnErrorNotACrash) {
    FormStream s = Card();
    s.Begin("TImage", "pic").Geometry(0, 0, 4, 4).Data("Picture.Data", 8).End().End();
    std::string bytes = s.bytes();
    const std::size_t data = bytes.find("Picture.Data");
    // Without this stop, the write below would index from npos.
    ASSERT_NE(data, std::string::npos);
    // The property name is 12 characters long, so offset 13 is the second byte after it. The cut
    // at offset 20 keeps eight bytes after the name, far fewer than the raised length asks for.
    bytes[data + 13] = '\x7F'; // the picture's length now passes the end
    const auto lay = folder.write("Layouts/cut.lay", bytes.substr(0, data + 20));
    AnsiStringList lines;
    AnsiString error;
    EXPECT_FALSE(ImportFormStreamLayout(doc, lay, lines, error));
    // A failed import must not hand over the lines it had made before the error.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(error.empty());
}

// A stored path that leads to the picture is taken as it is, also through a parent step.
TEST_F(OldLayoutImportTest, AStoredPathToAnExistingPictureIsTakenAsItIs) {
    folder.write("Bilder/annan.bmp", Bmp(2, 2, 0));
    folder.write("kort.bmp", Bmp(2, 2, 0));
    FormStream s = Card();
    s = Picture(s, "up", "\\Bilder\\..\\kort.bmp");
    s.End();
    AnsiStringList lines;
    AnsiString error;
    ASSERT_TRUE(ImportFormStreamLayout(doc, WriteLay(s), lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Dat(lines[1]), "\\Bilder\\..\\kort.bmp");
    EXPECT_TRUE(asked.empty());
}

// What a stored path names is never taken when it is no plain picture: a folder, a name with a
// drive's colon, a path ending in a folder; the user is asked and a cancel drops the picture.
TEST_F(OldLayoutImportTest, OnlyAFileWithAPlainNameIsTakenForAStoredPath) {
    std::filesystem::create_directories(folder.path() / "Bilder" / "sub");
    std::filesystem::create_directories(folder.path() / "logo" / "sub");
    folder.write("logo/C:kort.bmp", Bmp(2, 2, 0));
    folder.write("Layouts/C:kort.bmp", Bmp(2, 2, 0));
    const char* hints[] = {"\\BILDER\\sub", "C:kort.bmp", "C:\\bilder\\", "C:\\bilder\\.."};
    for (const char* hint : hints) {
        SCOPED_TRACE(hint);
        asked.clear();
        FormStream s = Card();
        s = Picture(s, "pic", hint);
        s.End();
        AnsiStringList lines;
        AnsiString error;
        ASSERT_TRUE(ImportFormStreamLayout(doc, WriteLay(s), lines, error)) << error;
        EXPECT_EQ(asked, AnsiStringList{hint});
        EXPECT_EQ(lines.size(), 1u); // the header only
    }
}

// The working folder of the program is no place of pictures: a drive path found below it in
// another case is not taken, the picture beside the layouts is.
TEST_F(OldLayoutImportTest, AStoredDrivePathIsNotLookedForBelowTheWorkingFolder) {
    lm::test::TempFolder working;
    working.write("C:/bilder/KORT.bmp", Bmp(2, 2, 0));
    folder.write("logo/kort.bmp", Bmp(2, 2, 0));
    FormStream s = Card();
    s = Picture(s, "drive", "C:\\Bilder\\kort.bmp");
    s.End();
    const auto lay = WriteLay(s);
    AnsiStringList lines;
    AnsiString error;
    {
        struct InFolder {
            explicit InFolder(const std::filesystem::path& folder) {
                std::filesystem::current_path(folder);
            }
            ~InFolder() { std::filesystem::current_path(before); }
            const std::filesystem::path before = std::filesystem::current_path();
        } in(working.path());
        ASSERT_TRUE(ImportFormStreamLayout(doc, lay, lines, error)) << error;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Dat(lines[1]), "\\logo\\kort.bmp");
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace lm::editor
