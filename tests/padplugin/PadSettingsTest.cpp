/*
 * Checks how the pad settings text moves between the registry, the process-wide text behind
 * PadSettingsText() and the host. The registry form separates items with semicolons, the text in
 * memory with tabs, and loading and saving convert between them. Captures take the text through
 * EnsurePadSettingsLoaded, which stops rereading the registry once the host has fetched the text
 * (mode 1) or supplied its own (mode 2). That state outlives a test, so the fixture resets it
 * before and after each one.
 */
#include "padplugin/core/PadSettings.h"

#include "platform/registry/Registry.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace lm::pad {
namespace {

class PadSettingsTest : public ::testing::Test {
protected:
    // Must stay before registry: members are initialised in declaration order, and registry builds
    // its path from folder.
    test::TempFolder folder;
    test::ScopedEnv registry{"LM_REGISTRY", (folder / "registry.reg").string()};

    void SetUp() override { ResetPadSettingsState(); }
    void TearDown() override { ResetPadSettingsState(); }

    static void Store(const AnsiString& value) {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, true);
        key->WriteString(kSettingsValue, value);
    }
    static std::optional<AnsiString> Stored() {
        auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, false);
        return key ? key->ReadString(kSettingsValue) : std::nullopt;
    }
    // Runs a mode that is expected to return false and gives back the text as the call left it.
    // The text is taken by value, so a literal can be passed in.
    static AnsiString Mode(int mode, AnsiString text = {}) {
        bool changed = false;
        EXPECT_FALSE(RunPadSettings(mode, text, changed)) << mode;
        return text;
    }
};

TEST_F(PadSettingsTest, NoKeyGivesEmptySettingsAndFalse) {
    EXPECT_FALSE(LoadPadSettings());
    EXPECT_EQ(Mode(1, "left by the host"), "");
    EXPECT_TRUE(SettingsLoaded());
    EXPECT_FALSE(reg::KeyExists(reg::Root::CurrentUser, kSettingsKey));
}

TEST_F(PadSettingsTest, StoredSemicolonsAreHandedOutAsTabs) {
    Store("Size=Small;PenColor=FF0000;");
    EXPECT_EQ(Mode(1), "Size=Small\tPenColor=FF0000\t");
}

TEST_F(PadSettingsTest, SaveWritesSemicolonsAndChecksTheReadBack) {
    PadSettingsText() = "Size=Large\tPenSize=Bold\t";
    EXPECT_TRUE(SavePadSettings());
    EXPECT_EQ(Stored(), "Size=Large;PenSize=Bold;");
    PadSettingsText().clear();
    EXPECT_TRUE(LoadPadSettings());
    EXPECT_EQ(PadSettingsText(), "Size=Large\tPenSize=Bold\t");
}

TEST_F(PadSettingsTest, ASemicolonInAValueFailsTheReadBack) {
    // Stored, the ";" would read back as an item separator.
    PadSettingsText() = "Background=a;b.bmp\tSize=Large\t";
    // The stored form would be "Background=a;b.bmp;Size=Large;", which loads as three items
    // instead of two, so the comparison after writing fails. The save that follows shows that the
    // failure does not stick.
    EXPECT_FALSE(SavePadSettings());
    PadSettingsText() = "Size=Large\t";
    EXPECT_TRUE(SavePadSettings());
}

TEST_F(PadSettingsTest, ARegistryThatCannotBeWrittenFailsTheSave) {
    // The registry file would lie inside a plain file, where nothing can be created.
    folder.write("plain", "not a folder");
    test::ScopedEnv unwritable{"LM_REGISTRY", (folder / "plain" / "registry.reg").string()};
    PadSettingsText() = "Size=Large\t";
    EXPECT_FALSE(SavePadSettings());
    EXPECT_FALSE(LoadPadSettings());
}

TEST_F(PadSettingsTest, HostTextIsUsedAsGivenAndNeverStored) {
    Store("Size=Small;");
    // Starts as true so that the check below proves the call itself writes false.
    bool changed = true;
    AnsiString host = "size=large\tanything goes";
    EXPECT_FALSE(RunPadSettings(2, host, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Mode(1), "size=large\tanything goes");
    EnsurePadSettingsLoaded();
    EXPECT_EQ(PadSettingsText(), "size=large\tanything goes");
    EXPECT_EQ(Stored(), "Size=Small;");
    EXPECT_TRUE(SettingsFromHost());
}

TEST_F(PadSettingsTest, CapturesReadTheRegistryAfreshUntilTheHostAsks) {
    Store("Size=Small;");
    EnsurePadSettingsLoaded();
    EXPECT_EQ(PadSettingsText(), "Size=Small\t");
    Store("Size=Large;");
    EnsurePadSettingsLoaded();
    EXPECT_EQ(PadSettingsText(), "Size=Large\t");
    EXPECT_FALSE(SettingsLoaded());

    // Handing the text to the host freezes it: the PenSize=Fine stored next is not picked up by
    // the following capture.
    EXPECT_EQ(Mode(1), "Size=Large\t");
    Store("PenSize=Fine;");
    EnsurePadSettingsLoaded();
    EXPECT_EQ(Mode(1), "Size=Large\t");
}

TEST_F(PadSettingsTest, OtherModesChangeNothing) {
    Store("Size=Small;");
    for (int mode : {3, 7, -1}) {
        EXPECT_EQ(Mode(mode, "kept"), "kept");
    }
    EXPECT_FALSE(SettingsLoaded());
    EXPECT_TRUE(PadSettingsText().empty());
}

TEST_F(PadSettingsTest, AValueThatIsNotTextLeavesTheSettingsAsTheyWere) {
    auto key = reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, true);
    // A number under the value's name: the key exists, so loading still returns true, but the text
    // in memory is kept.
    key->WriteDword(kSettingsValue, 7);
    PadSettingsText() = "Size=Small\t";
    EXPECT_TRUE(LoadPadSettings());
    EXPECT_EQ(PadSettingsText(), "Size=Small\t");
}

TEST_F(PadSettingsTest, ACaptureAfterTheKeyIsGoneTakesNoSettings) {
    Store("Size=Small;");
    EnsurePadSettingsLoaded();
    EXPECT_EQ(PadSettingsText(), "Size=Small\t");
    // A registry without the key (another user's, or after an uninstall).
    test::ScopedEnv other{"LM_REGISTRY", (folder / "other.reg").string()};
    EnsurePadSettingsLoaded();
    EXPECT_EQ(PadSettingsText(), "");
    EXPECT_FALSE(LoadPadSettings());
    EXPECT_EQ(PadSettingsText(), "");
}

TEST_F(PadSettingsTest, AMissingValueUnderAnExistingKeyIsEmpty) {
    // Opening with true creates the key, and no value is written under it.
    reg::RegKey::Open(reg::Root::CurrentUser, kSettingsKey, true);
    PadSettingsText() = "Size=Small\t";
    EXPECT_TRUE(LoadPadSettings());
    EXPECT_EQ(PadSettingsText(), "");
}

TEST_F(PadSettingsTest, UnloadEmptiesTheText) {
    PadSettingsText() = "Size=Small\t";
    ClearPadSettingsAtUnload();
    EXPECT_EQ(PadSettingsText(), "");
}

} // namespace
} // namespace lm::pad
