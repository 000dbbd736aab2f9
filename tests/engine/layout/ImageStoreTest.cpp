#include "engine/layout/ImageStore.h"

#include "tests/support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lm {
namespace {

namespace fs = std::filesystem;

TEST(ImageStoreTest, TakesTheNextNumberAndIsPrivate) {
    test::TempFolder temp;
    fs::create_directory(temp / "RovaveVida_LogoDir_1");
    // The link points to nothing, so a check that follows links would take number 2 for free.
    // Number 3 is expected, and the link's target must not come into being.
    fs::create_symlink(temp / "elsewhere", temp / "RovaveVida_LogoDir_2");
    EXPECT_EQ(ImageStore::NewImageStoreFolder(temp.path()), temp / "RovaveVida_LogoDir_3");

    ImageStore store(temp.path());
    EXPECT_TRUE(store.Folder().empty());
    EXPECT_FALSE(store.Exists());
    ASSERT_TRUE(store.EnsureImageStore(false));
    EXPECT_EQ(store.Folder(), temp / "RovaveVida_LogoDir_3");
    struct stat st {};
    ASSERT_EQ(::stat(store.Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(temp / "elsewhere"));

    // The first store still holds number 3, so the second moves on to 4.
    ImageStore second(temp.path());
    ASSERT_TRUE(second.EnsureImageStore(true));
    EXPECT_EQ(second.Folder(), temp / "RovaveVida_LogoDir_4");
}

TEST(ImageStoreTest, KeepsTheFirstPictureOfANameAndNeverStoresEmptyOnes) {
    test::TempFolder temp;
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(true));
    EXPECT_TRUE(store.SaveToImageStore("\\logo\\a.bmp", "first"));
    // Both kinds of slash become underscores, so this is the same file as the line before, and its
    // first bytes stay.
    EXPECT_FALSE(store.SaveToImageStore("/logo/a.bmp", "second"));
    EXPECT_FALSE(store.SaveToImageStore("", "bytes"));
    EXPECT_FALSE(store.SaveToImageStore("empty.bmp", ""));
    EXPECT_TRUE(fs::exists(store.Folder() / "_logo_a.bmp"));

    ASSERT_TRUE(store.LoadFromImageStore("/logo/a.bmp"));
    EXPECT_EQ(store.ImageStream(), "first");
    EXPECT_FALSE(store.LoadFromImageStore("empty.bmp"));
    EXPECT_FALSE(store.LoadFromImageStore("missing.bmp"));
    // A failed load leaves the bytes of the last successful one in place.
    EXPECT_EQ(store.ImageStream(), "first");
    EXPECT_FALSE(store.LoadFromImageStore(".."));
}

TEST(ImageStoreTest, ClearingDeletesOnlyItsRegularFiles) {
    test::TempFolder temp;
    auto outside = temp.write("outside.bmp", "keep");
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(false));
    store.SaveToImageStore("a.bmp", "a");
    fs::create_symlink(outside, store.Folder() / "link.bmp");
    fs::create_directory(store.Folder() / "sub");
    EXPECT_TRUE(store.HoldsFiles());
    EXPECT_FALSE(store.LoadFromImageStore("link.bmp"));

    // Passing true empties the folder already in use instead of taking a new one. Only a.bmp goes:
    // the link and the subfolder stay, and neither counts for HoldsFiles.
    ASSERT_TRUE(store.EnsureImageStore(true));
    EXPECT_FALSE(fs::exists(store.Folder() / "a.bmp"));
    EXPECT_TRUE(fs::is_symlink(store.Folder() / "link.bmp"));
    EXPECT_TRUE(fs::exists(store.Folder() / "sub"));
    EXPECT_FALSE(store.HoldsFiles());
    EXPECT_EQ(test::ReadFileBytes(outside), "keep");
}

TEST(ImageStoreTest, RemovingDeletesTheFolder) {
    test::TempFolder temp;
    fs::path folder;
    {
        ImageStore store(temp.path());
        ASSERT_TRUE(store.EnsureImageStore(false));
        store.SaveToImageStore("a.jpeg", "x");
        // The dot of .jpeg is replaced as well, while the .bmp names above keep theirs.
        EXPECT_TRUE(fs::exists(store.Folder() / "a_jpeg"));
        folder = store.Folder();
        store.RemoveImageStore();
        EXPECT_FALSE(fs::exists(folder));
        // A removed store can be used again. The end of this block destroys it, which must delete
        // the new folder too.
        ASSERT_TRUE(store.EnsureImageStore(false));
        EXPECT_TRUE(fs::exists(folder));
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST(ImageStoreTest, AStoreNeverTouchesALaterStoreThatTookItsNumber) {
    test::TempFolder temp;
    auto first = std::make_unique<ImageStore>(temp.path());
    ASSERT_TRUE(first->EnsureImageStore(false));
    const fs::path number = first->Folder();
    // Removing gives up the number, and the second store then gets the very same path. The first
    // store therefore cannot judge by the path alone whether the folder is still its own. Its
    // later calls, and its destructor, must leave the second store's picture untouched.
    first->RemoveImageStore();

    // Another editor (another process as well) gets the free number.
    ImageStore second(temp.path());
    ASSERT_TRUE(second.EnsureImageStore(false));
    ASSERT_EQ(second.Folder(), number);
    ASSERT_TRUE(second.SaveToImageStore("pic.bmp", "pixels"));

    EXPECT_FALSE(first->Exists());
    first->ClearImageStore();
    EXPECT_FALSE(first->LoadFromImageStore("pic.bmp"));
    first.reset(); // removing again on destruction
    EXPECT_TRUE(second.LoadFromImageStore("pic.bmp"));
    EXPECT_EQ(second.ImageStream(), "pixels");
}

TEST(ImageStoreTest, WithoutAFolderNothingIsStoredOrRead) {
    test::TempFolder temp;
    const fs::path file = temp.write("file", "not a folder");
    for (const fs::path& root : {file, file / "below"}) {
        ImageStore store(root);
        EXPECT_FALSE(store.HoldsFiles()) << root;
        EXPECT_FALSE(store.EnsureImageStore(false)) << root;
        EXPECT_FALSE(store.Exists()) << root;
        EXPECT_FALSE(store.HoldsFiles()) << root;
        EXPECT_FALSE(store.SaveToImageStore("a.bmp", "x")) << root;
        EXPECT_FALSE(store.ReadStoredImage("a.bmp")) << root;
    }
    EXPECT_EQ(test::ReadFileBytes(file), "not a folder");

    // A temporary folder that is not there yet is made.
    ImageStore store(temp / "new" / "tmp");
    ASSERT_TRUE(store.EnsureImageStore(false));
    EXPECT_EQ(store.Folder(), temp / "new" / "tmp" / "RovaveVida_LogoDir_1");
    EXPECT_TRUE(store.SaveToImageStore("a.bmp", "x"));
}

TEST(ImageStoreTest, ReadsAStoredPictureWholeAndNeverThroughALink) {
    test::TempFolder temp;
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(false));
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    ASSERT_TRUE(store.SaveToImageStore("big.bmp", bytes));
    ASSERT_TRUE(store.SaveToImageStore("small.bmp", "s"));
    ASSERT_TRUE(store.LoadFromImageStore("small.bmp"));

    const std::optional<std::string> read = store.ReadStoredImage("big.bmp");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes);
    EXPECT_EQ(store.ImageStream(), "s"); // the current picture is left alone

    const fs::path outside = temp.write("outside.bmp", "outside");
    fs::create_symlink(outside, store.Folder() / "link.bmp");
    EXPECT_FALSE(store.ReadStoredImage("link.bmp"));
    EXPECT_FALSE(store.LoadFromImageStore("link.bmp"));
    EXPECT_EQ(store.ImageStream(), "s");
    ASSERT_TRUE(store.LoadFromImageStore("big.bmp"));
    EXPECT_TRUE(store.ImageStream() == bytes);
}

TEST(ImageStoreTest, ClearingAgainAndAgainKeepsNoFileOpen) {
    test::TempFolder temp;
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(false));
    const std::size_t before = test::OpenFileCount();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store.SaveToImageStore("a.bmp", "a"));
        ASSERT_TRUE(store.EnsureImageStore(true));
        EXPECT_FALSE(store.HoldsFiles());
    }
    EXPECT_EQ(test::OpenFileCount(), before);
}

// Files of this process may grow to at most Limit bytes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        rlimit lower = before_;
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(ImageStoreTest, APictureThatCannotBeWrittenWholeLeavesNoFile) {
    test::TempFolder temp;
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(false));
    const std::string bytes(10000, 'p');
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(store.SaveToImageStore("big.bmp", bytes));
    }
    EXPECT_FALSE(fs::exists(store.Folder() / "big.bmp"));
    EXPECT_FALSE(store.ReadStoredImage("big.bmp"));
    // The name is free for the whole picture.
    ASSERT_TRUE(store.SaveToImageStore("big.bmp", bytes));
    EXPECT_EQ(store.ReadStoredImage("big.bmp"), bytes);
}

TEST(ImageStoreTest, AFolderUnderAStoredNameIsNoPicture) {
    test::TempFolder temp;
    ImageStore store(temp.path());
    ASSERT_TRUE(store.EnsureImageStore(false));
    ASSERT_TRUE(store.SaveToImageStore("a.bmp", "first"));
    ASSERT_TRUE(store.LoadFromImageStore("a.bmp"));
    fs::create_directory(store.Folder() / "sub.bmp");
    EXPECT_FALSE(store.ReadStoredImage("sub.bmp"));
    EXPECT_FALSE(store.LoadFromImageStore("sub.bmp"));
    EXPECT_EQ(store.ImageStream(), "first");
    EXPECT_FALSE(store.SaveToImageStore("sub.bmp", "bytes"));
}

} // namespace
} // namespace lm
