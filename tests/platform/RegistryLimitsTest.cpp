/*
 * Checks the size limits of the registry text format and how keys with very many values behave.
 * The builders make texts of a chosen depth or length, ParseRegistryText turns them into
 * RegistryData, and FormatRegistryText writes that back. The last tests send such texts through
 * KeyExists and RegKey instead, using a temporary file named by LM_REGISTRY.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryData.h"
#include "platform/registry/RegistryFormat.h"

#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace lm::reg {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kHead = "LUMORA REGISTRY 1\n";

// The root does not count as a level: 2 gives [HKEY_CURRENT_USER\k\k].
std::string DeepKeyFile(int levels) {
    std::string text = kHead + "[HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i)
        text += "\\k";
    return text + "]\n\"v\"=\"deep\"\n";
}

// Value i holds i % 10, so a lookup can be checked by number: Value19999 must be 9.
std::string ManyValuesFile(int count) {
    std::string text = kHead + "[HKEY_CURRENT_USER\\Software\\Many]\n";
    for (int i = 0; i < count; ++i)
        text += "\"Value" + std::to_string(i) + "\"=dword:" + std::to_string(i % 10) + "\n";
    return text;
}

// Runs Parse and returns its RegistryError's message ("" when it read the text).
std::string ParseError(const std::string& text) {
    // Only RegistryError is turned into text; another exception escapes and fails the test.
    try {
        ParseRegistryText(text);
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "";
}

TEST(RegistryLimitsTest, KeysUpToTheDepthLimitAreReadAndWrittenBack) {
    const RegistryData data = ParseRegistryText(DeepKeyFile(kMaxKeyDepth));
    AnsiString path;
    // Leaves a backslash at the end of the path, which FindKey has to accept.
    for (int i = 0; i < kMaxKeyDepth; ++i)
        path += "k\\";
    const RegKeyData* key = data.FindKey(Root::CurrentUser, path);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->Find("v"), nullptr);
    EXPECT_EQ(key->Find("v")->text, "deep");
    // Compares the text with its own second pass, so writing must be stable once the data has been
    // read back.
    const std::string written = FormatRegistryText(data);
    EXPECT_EQ(FormatRegistryText(ParseRegistryText(written)), written);
}

TEST(RegistryLimitsTest, EachLimitIsRefusedByName) {
    // Depth is tried one level over and far over, so a very deep key must give the same orderly
    // error. In the last case the comment alone fills the limit and the 18 header bytes push it
    // over.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {DeepKeyFile(kMaxKeyDepth + 1), "line 2: registry key deeper than 512 levels"},
        {DeepKeyFile(10000), "line 2: registry key deeper than 512 levels"},
        {kHead + "[HKEY_CURRENT_USER\\" + std::string(256, 'n') + "]\n",
         "line 2: registry key name longer than 255 bytes"},
        {kHead + "[HKEY_CURRENT_USER\\a]\n\"" + std::string(16384, 'v') + "\"=dword:1\n",
         "line 3: registry value name longer than 16383 bytes"},
        {kHead + std::string(kMaxRegistryFileSize, ';'),
         "registry file larger than 67108864 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(ParseError(c.text), HasSubstr(c.message));
    // The largest accepted names.
    EXPECT_EQ(ParseError(kHead + "[HKEY_CURRENT_USER\\" + std::string(255, 'n') + "]\n\"" +
                         std::string(16383, 'v') + "\"=dword:1\n"),
              "");
}

TEST(RegistryLimitsTest, WritingBeyondALimitIsRefused) {
    RegistryData data;
    AnsiString path;
    // The <= makes 513 levels, one more than allowed.
    for (int i = 0; i <= kMaxKeyDepth; ++i)
        path += "k\\";
    try {
        data.CreateKey(Root::CurrentUser, path);
        FAIL() << "a key deeper than the limit was created";
    } catch (const RegistryError& e) {
        EXPECT_THAT(e.what(), HasSubstr("deeper than 512 levels"));
    }
    // Uses the same data again, which must stay usable after the refused key.
    RegKeyData& key = data.CreateKey(Root::CurrentUser, "a");
    EXPECT_THROW(key.Set(RegValue{AnsiString(16384, 'v'), ValueType::Dword, "", 1}), RegistryError);
    // A refused Set must not leave a half-added value behind.
    EXPECT_TRUE(key.values().empty());
    // Set takes a text as long as the whole file limit. Only the formatted file, with header, key
    // line, name and quotes added, is too large, so the refusal comes from FormatRegistryText.
    key.Set(RegValue{"big", ValueType::String, AnsiString(kMaxRegistryFileSize, 'x'), 0});
    try {
        FormatRegistryText(data);
        FAIL() << "a registry text over the size limit was formatted";
    } catch (const RegistryError& e) {
        EXPECT_THAT(e.what(), HasSubstr("larger than 67108864 bytes"));
    }
}

TEST(RegistryLimitsTest, ManyValuesInOneKeyKeepTheirOrderAndIndex) {
    constexpr int kCount = 20000;
    RegistryData data = ParseRegistryText(ManyValuesFile(kCount));
    // Spelled differently from the file on purpose: lookups ignore case.
    RegKeyData* key = data.FindKey(Root::CurrentUser, "software\\MANY");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values().size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(key->values()[12345].name, "Value12345");
    ASSERT_NE(key->Find("VALUE19999"), nullptr);
    EXPECT_EQ(key->Find("value19999")->dword, 9u);

    // Removing one value keeps the index of the values after it.
    EXPECT_TRUE(key->Remove("value0"));
    EXPECT_FALSE(key->Remove("value0"));
    // Positions move down by one after the removal, so lookups by name must follow: Value19999
    // goes from place 19999 to 19998.
    EXPECT_EQ(key->values().front().name, "Value1");
    ASSERT_NE(key->Find("Value19999"), nullptr);
    EXPECT_EQ(key->Find("Value19999")->name, "Value19999");
    // Replacing keeps the place and the first spelling; a new value goes last.
    key->Set(RegValue{"VALUE5", ValueType::String, "five", 0});
    // Place 4 because Value0 is gone. The value also changes from dword to string without moving.
    EXPECT_EQ(key->values()[4].name, "Value5");
    EXPECT_EQ(key->values()[4].text, "five");
    key->Set(RegValue{"Value0", ValueType::Dword, "", 7});
    EXPECT_EQ(key->values().back().name, "Value0");
    EXPECT_EQ(key->Find("value0")->dword, 7u);
}

// Members are initialised in the order declared: file needs folder, and env needs file.
class RegistryLimitsFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    fs::path file = folder / "registry.reg";
    test::ScopedEnv env{"LM_REGISTRY", file.string()};
};

TEST_F(RegistryLimitsFileTest, ADeepKeyFileIsRefusedAndLeftAsItIs) {
    const std::string text = DeepKeyFile(10000);
    folder.write("registry.reg", text);
    try {
        KeyExists(Root::CurrentUser, "k");
        FAIL() << "a 10000 levels deep key was read";
    } catch (const RegistryError& e) {
        EXPECT_THAT(e.what(), HasSubstr("deeper than 512 levels"));
    }
    // Opening with create set could write the file, so it too must throw before touching it.
    EXPECT_THROW(RegKey::Open(Root::CurrentUser, "x", true), RegistryError);
    EXPECT_EQ(test::ReadFileBytes(file), text);
}

TEST_F(RegistryLimitsFileTest, ManyValuesAreReadAndWrittenThroughKeys) {
    folder.write("registry.reg", ManyValuesFile(20000));
    auto key = RegKey::Open(Root::CurrentUser, "Software\\Many", false);
    ASSERT_TRUE(key.has_value());
    // 19998 % 10 is 8.
    EXPECT_EQ(key->ReadDword("Value19998"), 8u);
    // The key was opened without create, which still allows writing. The file had Value0 to
    // Value19999, so this is value number 20001.
    key->WriteString("Value20000", "last");
    const std::vector<AnsiString> names = key->ValueNames();
    ASSERT_EQ(names.size(), 20001u);
    EXPECT_EQ(names.back(), "Value20000");
    EXPECT_EQ(key->ReadString("value20000"), "last");
}

} // namespace
} // namespace lm::reg
