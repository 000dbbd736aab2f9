/*
 * Finds the four-part version number stored in an ELF or PE file. ReadFileVersion looks at the
 * first four bytes and passes a shared FileReader to the ELF or PE reader, which follows the
 * headers to the version block and ends in FixedAt. Raw blocks are loaded through FileReader and
 * decoded through Bytes; both check ranges, so offsets and sizes taken from the file can be used
 * without separate checks at each step.
 */
#include "platform/sys/FileVersion.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace lm::sys {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BDu;
// Thirteen 32-bit words, the same block that LM_VERSION_NOTE writes.
constexpr std::size_t kFixedSize = 52;

// Bounds-checked reads from a file; every failure is reported by an empty result.
class FileReader {
public:
    // The size is taken once and bounds every later Read. It stays 0 for a missing file or one
    // that isn't regular, and is reset to 0 on error because file_size then returns the largest
    // possible value.
    explicit FileReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        std::error_code ec;
        if (in_ && std::filesystem::is_regular_file(file, ec))
            size_ = std::filesystem::file_size(file, ec);
        if (ec)
            size_ = 0;
    }
    std::uint64_t size() const { return size_; }

    bool Read(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t>& out) {
        // Written as a subtraction so that offset + count can't wrap around. With size 12 and
        // offset 10, a count of 3 fails because 2 bytes remain. Checking before the resize also
        // keeps a false count from allocating more than the file's size.
        if (offset > size_ || count > size_ - offset)
            return false;
        out.resize(count);
        // A short read leaves the stream in a failed state, in which seekg and read would do
        // nothing.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(in_.gcount()) == count;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Little- or big-endian integers from a byte block; reads past the end give nullopt.
class Bytes {
public:
    Bytes(const std::vector<std::uint8_t>& data, bool bigEndian = false)
        : data_(data), big_(bigEndian) {}
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= data_.size() && count <= data_.size() - offset;
    }
    std::optional<std::uint64_t> Get(std::uint64_t offset, int width) const {
        if (!Has(offset, static_cast<std::uint64_t>(width)))
            return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) {
            // Takes the most significant byte first in either order. For the little-endian bytes
            // 04 00, index 1 is read before index 0, giving 0x0004.
            const std::uint64_t b = data_[offset + (big_ ? i : width - 1 - i)];
            v = v << 8 | b;
        }
        return v;
    }
    // 0 past the end.
    std::uint32_t U32(std::uint64_t offset) const {
        return static_cast<std::uint32_t>(Get(offset, 4).value_or(0));
    }
    std::uint16_t U16(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(Get(offset, 2).value_or(0));
    }

private:
    // A reference, so the vector must outlive this object.
    const std::vector<std::uint8_t>& data_;
    bool big_;
};

// The version of a fixed-information block at Offset of Data.
std::optional<FixedFileVersion> FixedAt(const std::vector<std::uint8_t>& data, std::uint64_t offset,
                                        bool bigEndian = false) {
    const Bytes b(data, bigEndian);
    if (!b.Has(offset, kFixedSize) || b.U32(offset) != kFixedSignature)
        return std::nullopt;
    // Each word holds two parts, the high half first: 0x00020005 in the first word means major 2,
    // minor 5.
    const std::uint32_t ms = b.U32(offset + 8), ls = b.U32(offset + 12);
    return FixedFileVersion{
        static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms & 0xFFFF),
        static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls & 0xFFFF)};
}

std::optional<FixedFileVersion> ReadElfVersion(FileReader& file) {
    std::vector<std::uint8_t> ident;
    // A 64-bit ELF header takes 64 bytes and a 32-bit one 52, so a very small 32-bit file needs
    // the second try. A 64-bit file cut to 52 bytes fails later, when its section fields lie past
    // the end.
    if (!file.Read(0, 64, ident) && !file.Read(0, 52, ident))
        return std::nullopt;
    const bool is64 = ident[4] == 2;
    // Byte 4 is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the byte order (1 little, 2
    // big). They decide the field offsets and the decoding of everything below.
    if ((ident[4] != 1 && ident[4] != 2) || (ident[5] != 1 && ident[5] != 2))
        return std::nullopt;
    const Bytes h(ident, ident[5] == 2);
    const auto shoff = h.Get(is64 ? 0x28 : 0x20, is64 ? 8 : 4);
    const auto shentsize = h.Get(is64 ? 0x3A : 0x2E, 2);
    const auto shnum = h.Get(is64 ? 0x3C : 0x30, 2);
    const auto shstrndx = h.Get(is64 ? 0x3E : 0x32, 2);
    if (!shoff || !shentsize || !shnum || !shstrndx || *shnum == 0 || *shstrndx >= *shnum ||
        *shentsize < (is64 ? 64u : 40u))
        return std::nullopt;

    std::vector<std::uint8_t> table;
    // Both factors are 16-bit values, so the product can't overflow 64 bits.
    if (*shnum * *shentsize > file.size() || !file.Read(*shoff, *shnum * *shentsize, table))
        return std::nullopt;
    const Bytes t(table, ident[5] == 2);
    struct Section {
        std::uint64_t name, offset, size;
        std::uint32_t type;
    };
    // Decodes header i of the section table. The step is the file's own entry size, which may be
    // larger than the fields read here.
    const auto section = [&](std::uint64_t i) -> std::optional<Section> {
        const std::uint64_t at = i * *shentsize;
        const auto name = t.Get(at, 4), type = t.Get(at + 4, 4);
        const auto offset = t.Get(at + (is64 ? 0x18 : 0x10), is64 ? 8 : 4);
        const auto size = t.Get(at + (is64 ? 0x20 : 0x14), is64 ? 8 : 4);
        if (!name || !type || !offset || !size)
            return std::nullopt;
        return Section{*name, *offset, *size, static_cast<std::uint32_t>(*type)};
    };
    const auto strtab = section(*shstrndx);
    // Section names are offsets into this table; 16 MiB is the most that is loaded for it.
    if (!strtab || strtab->size > (std::uint64_t(1) << 24))
        return std::nullopt;
    std::vector<std::uint8_t> names;
    if (!file.Read(strtab->offset, strtab->size, names))
        return std::nullopt;

    static constexpr char kName[] = ".lmversion";
    for (std::uint64_t i = 0; i < *shnum; ++i) {
        const auto s = section(i);
        // The compared length includes the closing NUL, 11 bytes in all, so a section named
        // ".lmversion2" doesn't match. The order of the tests matters: the subtraction relies on
        // the name offset being inside the table.
        if (!s || s->name >= names.size() || names.size() - s->name < sizeof kName ||
            std::memcmp(names.data() + s->name, kName, sizeof kName) != 0)
            continue;
        constexpr std::uint32_t kNoBits = 8;
        std::vector<std::uint8_t> block;
        // The first section with the name decides. If it has no bytes in the file (type 8), is too
        // short or can't be read, the search ends without a version.
        if (s->type == kNoBits || s->size < kFixedSize || !file.Read(s->offset, kFixedSize, block))
            return std::nullopt;
        if (Bytes(block, ident[5] == 2).U32(4) != 0x00010000u)
            return std::nullopt;
        return FixedAt(block, 0, ident[5] == 2);
    }
    return std::nullopt;
}

// Goes from the DOS header to the PE header, finds the resource directory, walks its tree to a
// version resource and checks that resource's header before reading the fixed block.
std::optional<FixedFileVersion> ReadPeVersion(FileReader& file) {
    std::vector<std::uint8_t> dos;
    if (!file.Read(0, 64, dos))
        return std::nullopt;
    const std::uint32_t peAt = Bytes(dos).U32(0x3C);
    std::vector<std::uint8_t> head;
    // 24 bytes: the 4-byte signature and the 20-byte COFF header.
    if (!file.Read(peAt, 24, head) || std::memcmp(head.data(), "PE\0\0", 4) != 0)
        return std::nullopt;
    const Bytes coff(head);
    const std::uint16_t sectionCount = coff.U16(6);
    const std::uint16_t optionalSize = coff.U16(20);
    std::vector<std::uint8_t> opt;
    if (!file.Read(peAt + 24ull, optionalSize, opt))
        return std::nullopt;
    const Bytes o(opt);
    const auto magic = o.Get(0, 2);
    if (!magic || (*magic != 0x10B && *magic != 0x20B))
        return std::nullopt;
    // The data directories start at 96 in a PE32 optional header and at 112 in PE32+, with their
    // count in the 4 bytes before. Resources are the third entry of 8 bytes each, hence dirs + 16
    // and a count of at least 3.
    const std::uint64_t dirs = *magic == 0x10B ? 96 : 112;
    const auto dirCount = o.Get(dirs - 4, 4);
    const auto rsrcRva = o.Get(dirs + 16, 4), rsrcSize = o.Get(dirs + 20, 4);
    if (!dirCount || *dirCount < 3 || !rsrcRva || !rsrcSize || *rsrcRva == 0)
        return std::nullopt;

    std::vector<std::uint8_t> sections;
    if (!file.Read(peAt + 24ull + optionalSize, sectionCount * 40ull, sections))
        return std::nullopt;
    const Bytes s(sections);
    // File offset of the RVA range [Rva, Rva + Size).
    const auto fileOffset = [&](std::uint64_t rva,
                                std::uint64_t size) -> std::optional<std::uint64_t> {
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            const std::uint64_t at = i * 40ull;
            const std::uint64_t va = s.U32(at + 12), raw = s.U32(at + 16), ptr = s.U32(at + 20);
            // Measured against the size in the file, so a range that exists just in memory is
            // refused. With va 0x4000, raw 0x600 and ptr 0x2000, the range at 0x4100 of size 0x200
            // lies at file offset 0x2100.
            if (rva >= va && rva - va <= raw && size <= raw - (rva - va))
                return ptr + (rva - va);
        }
        return std::nullopt;
    };
    const auto rsrcAt = fileOffset(*rsrcRva, *rsrcSize);
    std::vector<std::uint8_t> rsrc;
    if (!rsrcAt || !file.Read(*rsrcAt, *rsrcSize, rsrc))
        return std::nullopt;
    const Bytes r(rsrc);

    // Walks type (RT_VERSION = 16), then the first name and the first language.
    std::uint64_t dir = 0;
    for (int level = 0; level < 3; ++level) {
        const auto named = r.Get(dir + 12, 2), ids = r.Get(dir + 14, 2);
        if (!named || !ids)
            return std::nullopt;
        std::optional<std::uint32_t> next;
        for (std::uint64_t e = 0; e < *named + *ids; ++e) {
            const std::uint64_t at = dir + 16 + e * 8;
            const auto id = r.Get(at, 4), target = r.Get(at + 4, 4);
            if (!id || !target)
                return std::nullopt;
            // Entries with names come before those with numbers, and their first field isn't a
            // number to compare with 16.
            if (level == 0 && (e < *named || *id != 16))
                continue;
            next = static_cast<std::uint32_t>(*target);
            break;
        }
        if (!next)
            return std::nullopt;
        // The high bit marks a subdirectory. The first two levels must lead to one and the third
        // to a data entry; otherwise the tree is malformed.
        const bool subdir = (*next & 0x80000000u) != 0;
        if (subdir != (level < 2))
            return std::nullopt;
        // Tree offsets count from the start of the resource data, unlike the data entry's address
        // below, which is an RVA and goes through fileOffset again.
        dir = *next & 0x7FFFFFFFu;
    }
    const auto dataRva = r.Get(dir, 4), dataSize = r.Get(dir + 4, 4);
    // 40 is where the fixed information starts, as computed at the end of this method; data above
    // 1 MiB is refused.
    if (!dataRva || !dataSize || *dataSize < 40 + kFixedSize || *dataSize > (1u << 20))
        return std::nullopt;
    const auto dataAt = fileOffset(*dataRva, *dataSize);
    std::vector<std::uint8_t> info;
    if (!dataAt || !file.Read(*dataAt, *dataSize, info))
        return std::nullopt;

    // VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO", padding to
    // a 32-bit boundary, then the fixed information.
    const Bytes v(info);
    static constexpr char kKey[] = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < sizeof kKey; ++i) {
        // The key is stored in 16-bit characters, and its closing NUL is compared too.
        if (v.U16(6 + 2 * i) != static_cast<std::uint8_t>(kKey[i]))
            return std::nullopt;
    }
    if (v.U16(2) < kFixedSize)
        return std::nullopt;
    // Three 16-bit fields and 16 key characters end at 6 + 32 = 38, which rounds up to 40.
    return FixedAt(info, (6 + 2 * sizeof kKey + 3) & ~std::size_t(3));
}

} // namespace

std::optional<FixedFileVersion> ReadFileVersion(const std::filesystem::path& file) {
    // Allocation and file calls may throw; the catch turns that into "no version", as the header
    // promises.
    try {
        FileReader reader(file);
        std::vector<std::uint8_t> magic;
        if (!reader.Read(0, 4, magic))
            return std::nullopt;
        if (std::memcmp(magic.data(),
                        "\x7F"
                        "ELF",
                        4) == 0)
            return ReadElfVersion(reader);
        if (magic[0] == 'M' && magic[1] == 'Z')
            return ReadPeVersion(reader);
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace lm::sys
