#include "platform/sys/FileVersion.h"
#include "platform/sys/VersionNote.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Places the note in this test program, where ReadsOurOwnNote looks for it. The numbers must equal
// kExpected.
LM_VERSION_NOTE(2, 1, 3, 4);

namespace lm::sys {
namespace {

namespace fs = std::filesystem;

// Bytes of a file under construction, with integers placed at offsets.
class Blob {
public:
    explicit Blob(bool bigEndian = false) : big_(bigEndian) {}
    // Grows the file with zeros when the field lies past its end, so fields may be put in any
    // order. In little-endian order 0x14C with width 2 is stored as 4C 01, in big-endian order as
    // 01 4C.
    void Put(std::size_t at, std::uint64_t value, int width) {
        if (bytes.size() < at + width)
            bytes.resize(at + width, '\0');
        for (int i = 0; i < width; ++i)
            bytes[at + (big_ ? width - 1 - i : i)] = static_cast<char>(value >> (8 * i));
    }
    void PutText(std::size_t at, const std::string& text) {
        if (bytes.size() < at + text.size())
            bytes.resize(at + text.size(), '\0');
        bytes.replace(at, text.size(), text);
    }
    // The fixed version block for 2.1.3.4 (file version), as our note and PE files hold it.
    void PutFixed(std::size_t at) {
        // The signature comes first. The file version is in words 2 and 3, bytes 8 to 15 of the
        // block: 0x00020001 holds 2 and 1, 0x00030004 holds 3 and 4. The 13 words take 52 bytes,
        // the size that both builders declare.
        const std::uint32_t words[13] = {0xFEEF04BD, 0x00010000, 0x00020001, 0x00030004, 0x00020001,
                                         0x00030004, 0x3F,       0,          0x40004,    2,
                                         0,          0,          0};
        for (int i = 0; i < 13; ++i)
            Put(at + 4 * i, words[i], 4);
    }
    std::string bytes;

private:
    bool big_;
};

// A PE32 file with one ".rsrc" section holding a version resource.
std::string MakePe() {
    Blob b;
    b.PutText(0, "MZ");
    // The field at 0x3C gives the offset of the PE header. The optional header follows its 4-byte
    // signature and 20-byte file header, hence 0x40 + 24 = 0x58.
    b.Put(0x3C, 0x40, 4);
    b.PutText(0x40, std::string("PE\0\0", 4));
    b.Put(0x44, 0x14C, 2); // machine
    b.Put(0x46, 1, 2);     // sections
    b.Put(0x54, 224, 2);   // optional header size
    const std::size_t opt = 0x58;
    b.Put(opt, 0x10B, 2);
    b.Put(opt + 92, 16, 4);      // data directories
    // The data directories start at 96 in a PE32 optional header with 8 bytes each, and resources
    // are the third: 96 + 2 * 8 = 112.
    b.Put(opt + 112, 0x1000, 4); // resources: RVA, size
    b.Put(opt + 116, 0x100, 4);
    const std::size_t sec = opt + 224;
    b.PutText(sec, ".rsrc");
    b.Put(sec + 8, 0x100, 4);
    // Address 0x1000 maps to file offset 0x200, so a reader must turn an RVA into an offset by
    // subtracting 0xE00.
    b.Put(sec + 12, 0x1000, 4);
    b.Put(sec + 16, 0x100, 4);
    b.Put(sec + 20, 0x200, 4);
    const std::size_t r = 0x200; // type, name, language directories, then the data entry
    b.Put(r + 14, 1, 2);
    b.Put(r + 16, 16, 4);
    // The high bit marks an offset to a further directory, counted from the start of the
    // resources: 0x80000018 leads to r + 0x18. The last level has 0x48 without that bit, which
    // leads to the data entry.
    b.Put(r + 20, 0x80000018, 4);
    b.Put(r + 0x18 + 14, 1, 2);
    b.Put(r + 0x18 + 16, 1, 4);
    b.Put(r + 0x18 + 20, 0x80000030, 4);
    b.Put(r + 0x30 + 14, 1, 2);
    b.Put(r + 0x30 + 16, 0x409, 4);
    b.Put(r + 0x30 + 20, 0x48, 4);
    // Unlike the directory offsets, this is an RVA: 0x1058 maps to 0x258 in the file, which is r +
    // 0x58.
    b.Put(r + 0x48, 0x1058, 4);
    b.Put(r + 0x4C, 92, 4);
    const std::size_t v = r + 0x58;
    // Six bytes of header, 15 UTF-16 letters and a terminator make 38, padded to 40 for alignment;
    // with the 52-byte block the total is 92.
    b.Put(v, 92, 2);
    b.Put(v + 2, 52, 2);
    const std::string key = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < key.size(); ++i)
        b.Put(v + 6 + 2 * i, static_cast<unsigned char>(key[i]), 2);
    b.PutFixed(v + 40);
    b.bytes.resize(0x300, '\0');
    return b.bytes;
}

// An ELF object file with a ".lmversion" section.
std::string MakeElf(bool is64, bool bigEndian) {
    Blob b(bigEndian);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7F escape.
    b.PutText(0, "\x7F"
                 "ELF");
    b.Put(4, is64 ? 2 : 1, 1);
    b.Put(5, bigEndian ? 2 : 1, 1);
    b.Put(6, 1, 1);
    b.Put(16, 1, 2); // relocatable
    // The length is given because the text holds zero bytes. Section names are offsets into it:
    // ".shstrtab" starts at 1 and ".lmversion" at 11.
    const std::string names("\0.shstrtab\0.lmversion\0", 22);
    const std::size_t namesAt = 64, blockAt = 88, sections = 144;
    const std::size_t entry = is64 ? 64 : 40;
    b.PutText(namesAt, names);
    b.PutFixed(blockAt);
    b.Put(is64 ? 40 : 32, sections, is64 ? 8 : 4);
    b.Put(is64 ? 58 : 46, entry, 2);
    b.Put(is64 ? 60 : 48, 3, 2);
    b.Put(is64 ? 62 : 50, 1, 2);
    // Writes one section header. Name and type have the same place in both classes, but offset and
    // size move and widen from 4 to 8 bytes in 64-bit files.
    const auto section = [&](int i, std::uint32_t name, std::uint32_t type, std::size_t offset,
                             std::size_t size) {
        const std::size_t at = sections + i * entry;
        b.Put(at, name, 4);
        b.Put(at + 4, type, 4);
        b.Put(at + (is64 ? 24 : 16), offset, is64 ? 8 : 4);
        b.Put(at + (is64 ? 32 : 20), size, is64 ? 8 : 4);
    };
    section(0, 0, 0, 0, 0);
    section(1, 1, 3, namesAt, names.size());
    section(2, 11, 1, blockAt, 52);
    b.bytes.resize(sections + 3 * entry, '\0');
    return b.bytes;
}

constexpr FixedFileVersion kExpected{2, 1, 3, 4};

TEST(SysFileVersionTest, ReadsOurOwnNote) {
    EXPECT_EQ(ReadFileVersion("/proc/self/exe"), kExpected);
    EXPECT_EQ(ReadFileVersion(fs::read_symlink("/proc/self/exe")), kExpected);
}

TEST(SysFileVersionTest, ReadsBuiltFiles) {
    test::TempFolder tmp;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"file.dll", MakePe()},
        {"elf64le.o", MakeElf(true, false)},
        {"elf32le.o", MakeElf(false, false)},
        {"elf64be.o", MakeElf(true, true)},
        {"elf32be.o", MakeElf(false, true)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFileVersion(tmp.write(c.name, c.bytes)), kExpected) << c.name;
}

TEST(SysFileVersionTest, FilesWithoutVersionGiveNothing) {
    test::TempFolder tmp;
    std::string noNote = MakeElf(true, false);
    // The name table is at 64 and the name at 11 within it. The new name is also 10 characters
    // long, so no later offset moves.
    noNote.replace(64 + 11, 10, ".otherdata"); // the section has another name
    std::string badSignature = MakePe();
    // Clears the low byte of the signature at 0x280, where the fixed block starts.
    badSignature[0x258 + 40] = 0;
    const fs::path files[] = {
        tmp / "missing.dll",
        tmp.path(),
        tmp.write("empty.dll", ""),
        tmp.write("text.dll", "MZ is not enough"),
        tmp.write("noNote.so", noNote),
        tmp.write("badSignature.dll", badSignature),
    };
    for (const fs::path& f : files)
        EXPECT_FALSE(ReadFileVersion(f)) << f;
}

// Every truncation and every single damaged byte is read safely (bounds checks, no throw);
// only a damaged file version word gives another version.
TEST(SysFileVersionTest, DamagedFilesAreReadSafely) {
    test::TempFolder tmp;
    struct Case {
        std::string good;
        std::size_t versionAt; // the file version words
    };
    // The version words start 8 bytes into the fixed block: 0x280 + 8 = 0x288 in the PE file and
    // 88 + 8 = 96 in the ELF files.
    const Case cases[] = {
        {MakePe(), 0x288}, {MakeElf(true, false), 96}, {MakeElf(false, true), 96}};
    for (const Case& c : cases) {
        for (std::size_t len = 0; len < c.good.size(); len += 3)
            EXPECT_NO_THROW(ReadFileVersion(tmp.write("cut", c.good.substr(0, len))));
        for (std::size_t i = 0; i < c.good.size(); ++i) {
            // These values set the high bit, which turns small offsets and sizes into large ones.
            for (char value : {'\xFF', '\x80'}) {
                std::string bad = c.good;
                bad[i] = value;
                const auto version = ReadFileVersion(tmp.write("bad", bad));
                // No version at all is an accepted answer for a damaged file; only a different
                // version has to be explained by the damaged byte.
                if (version && !(*version == kExpected)) {
                    EXPECT_TRUE(i >= c.versionAt && i < c.versionAt + 8) << i;
                }
            }
        }
    }
}

} // namespace
} // namespace lm::sys
