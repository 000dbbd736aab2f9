#pragma once
// The version block of our own ELF files: a section ".lmversion" holding the fixed file
// information in the layout of a PE version resource (32-bit words in the file's order:
// signature, structure version, file version high/low, product version high/low, flags
// mask, flags, OS, type, subtype, date high/low). ReadFileVersion reads it back.
//
// Put LM_VERSION_NOTE(major, minor, release, build) in one .cpp of a library or program.
#include <cstdint>

#define LM_VERSION_WORD(high, low)                                                                 \
    ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16 |                                          \
     (static_cast<std::uint32_t>(low) & 0xFFFFu))

#define LM_VERSION_NOTE(major, minor, release, build)                                              \
    [[gnu::section(".lmversion"), gnu::used, gnu::retain,                                          \
      gnu::aligned(4)]] static const std::uint32_t lm_version_note_block[13] = {                   \
        0xFEEF04BDu,                                                                               \
        0x00010000u,                                                                               \
        LM_VERSION_WORD(major, minor),                                                             \
        LM_VERSION_WORD(release, build),                                                           \
        LM_VERSION_WORD(major, minor),                                                             \
        LM_VERSION_WORD(release, build),                                                           \
        0x3Fu,                                                                                     \
        0u,                                                                                        \
        0x00040004u,                                                                               \
        2u,                                                                                        \
        0u,                                                                                        \
        0u,                                                                                        \
        0u}
