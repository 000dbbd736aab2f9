#pragma once
// The editor's store of embedded pictures: one file per picture in a private temporary folder
// "RovaveVida_LogoDir_<n>". The folder is created with mode 0700 under a new number when the
// name is taken; files are never written through links; a name is stored once.
#include "platform/text/AnsiString.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

class ImageStore {
public:
    // Folders are made below TempRoot (empty: the system's temporary folder).
    explicit ImageStore(std::filesystem::path tempRoot = {});
    // Removes the folder with its files.
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // The stored file name of a picture name: a plain file name ("\logo\a.bmp" -> "_logo_a.bmp").
    static AnsiString ImageStoreFileName(const AnsiString& name);
    // The first "RovaveVida_LogoDir_<n>" below TempRoot that does not exist (nothing created).
    static std::filesystem::path NewImageStoreFolder(const std::filesystem::path& tempRoot);

    // Empty until the first EnsureImageStore.
    const std::filesystem::path& Folder() const { return folder_; }
    // The folder exists as our own private folder (not a link).
    bool Exists() const;
    // At least one file in the folder.
    bool HoldsFiles() const;

    // Empties the current picture; creates the folder when it does not exist; with Empty,
    // deletes every file in it. False when no folder could be created.
    bool EnsureImageStore(bool empty);
    // Stores Bytes under Name unless Name is empty, Bytes is empty or the name is stored.
    bool SaveToImageStore(const AnsiString& name, std::string_view bytes);
    // Loads the picture stored under Name into the current picture; false (current picture
    // unchanged) when it is not stored.
    bool LoadFromImageStore(const AnsiString& name);
    // The bytes stored under Name, the current picture untouched; nullopt when not stored.
    std::optional<std::string> ReadStoredImage(const AnsiString& name) const;
    // The bytes of the picture last loaded.
    const std::string& ImageStream() const { return stream_; }
    // Empties the current picture and deletes the regular files of the folder.
    void ClearImageStore();
    // ClearImageStore, then the folder itself; the store forgets it.
    void RemoveImageStore();

private:
    bool CreateFolder();
    std::filesystem::path EntryPath(const AnsiString& name) const;

    std::filesystem::path tempRoot_;
    std::filesystem::path folder_;
    std::string stream_;
};

} // namespace lm
