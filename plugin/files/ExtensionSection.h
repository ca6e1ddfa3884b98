// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/ByteStreams.h"

// What a measurement file keeps beyond its closing signature: one section of
// its own signature and tagged, length-prefixed chunks, ended by an end chunk.
//
//   signature       39 bytes, kExtensionSignature
//   chunk ...       tag (4 ASCII bytes), payload length L (8 bytes, unsigned),
//                   L payload bytes, CRC-32 of tag, length and payload (4 bytes)
//   end chunk       tag "END ", L = 0, its CRC-32
//
// Readers of the described format stop at the closing signature and never see
// the section. A build that doesn't know a tag keeps the chunk as it read it
// and writes it back. Bytes that can't be read (a cut or damaged chunk, bytes
// after the end chunk, foreign bytes where the section should start) are kept
// whole and written back inside a "KEPT" chunk, unless the caller drops them
// after asking: nothing is lost without a decision.
extern const char kExtensionSignature[kSignatureSize];

// A chunk's tag as a number: its four bytes in file order, little-endian.
constexpr uint32_t ChunkTag(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) | uint32_t(uint8_t(name[1])) << 8 | uint32_t(uint8_t(name[2])) << 16 |
           uint32_t(uint8_t(name[3])) << 24;
}
std::string ChunkTagText(uint32_t tag);  // "FREE"; bytes outside printable ASCII as \xNN

constexpr uint32_t kEndChunkTag = ChunkTag("END ");
// Bytes an earlier read couldn't make sense of, kept to be written back.
constexpr uint32_t kKeptBytesTag = ChunkTag("KEPT");

struct ExtensionChunk {
    uint32_t tag = 0;
    std::vector<uint8_t> payload;
    bool operator==(const ExtensionChunk& o) const { return tag == o.tag && payload == o.payload; }
};

// What a read couldn't understand, for the reader's messages.
struct ExtensionProblem {
    enum class Kind {
        UnknownChunk,   // a sound chunk with a tag this build doesn't know: kept and written back
        KeptBytes,      // an earlier save kept unreadable bytes: they are still kept
        DamagedChunk,   // a chunk cut short or failing its check: kept from here to the end
        MissingEnd,     // the section stops after a sound chunk: what followed is lost
        TrailingBytes,  // bytes after the end chunk: kept
        ForeignBytes,   // bytes after the closing signature that aren't a section: kept
        BadPayload,     // a known chunk whose content couldn't be read: kept as it is
    };
    Kind kind;
    uint32_t tag = 0;     // of the chunk concerned, 0 where there is none
    uint64_t offset = 0;  // from the start of the section
    uint64_t size = 0;    // bytes concerned
};
std::string DescribeProblem(const ExtensionProblem& problem);  // one English line, for the command line

struct ExtensionSection {
    std::vector<ExtensionChunk> chunks;  // every sound chunk in file order, known or not (no end chunk)
    std::vector<uint8_t> unreadable;     // what couldn't be read, kept whole
    std::vector<ExtensionProblem> problems;

    bool Empty() const { return chunks.empty() && unreadable.empty(); }
    const ExtensionChunk* Find(uint32_t tag) const;
    // Replaces the first chunk with the tag (and drops further ones) or appends one.
    void Set(uint32_t tag, std::vector<uint8_t> payload);
    void Remove(uint32_t tag);
    // Whether saving would keep bytes that this build can't read: a caller that
    // wants to drop them asks the user first, then calls DropUnreadable.
    bool KeepsUnreadable() const { return !unreadable.empty() || Find(kKeptBytesTag) != nullptr; }
    void DropUnreadable();
};

// The tags this build reads. Adding a chunk: its tag here and in kKnownChunkTags
// (ExtensionSection.cpp), and a writer and reader of its payload beside its feature.
bool IsKnownChunkTag(uint32_t tag);

// Reads everything `source` still holds as the section; never fails: what
// can't be read goes into `unreadable` with a problem saying so.
void ReadExtensionSection(ByteSource& source, ExtensionSection& out);
// Writes nothing for an empty section, so a file without extension state keeps
// the described length. Unreadable bytes go into a "KEPT" chunk.
bool WriteExtensionSection(ByteSink& sink, const ExtensionSection& section);
