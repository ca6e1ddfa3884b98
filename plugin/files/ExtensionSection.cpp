// SPDX-License-Identifier: MIT
#include "files/ExtensionSection.h"

#include "files/ExtensionChunkTags.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdio>

// Reads and writes the tagged section after a measurement file's closing signature so that unknown
// or damaged content survives a load and a save. ReadExtensionSection checks the signature, then
// walks the chunks: sound ones go into `chunks`, and at the first broken one KeepRest moves the
// remaining bytes into `unreadable`. WriteExtensionSection puts both back, closing with the end
// chunk. Between the two, callers look up, replace or remove chunks by tag, and DescribeProblem
// turns what the read noted into text.
const char kExtensionSignature[kSignatureSize] = "{5E2C8A17-94B3-4D6F-A0E1-7B3C9D2F6A48}";

namespace {

constexpr uint64_t kChunkHeaderSize = 12;  // tag and length
constexpr uint64_t kCheckSize = 4;

uint32_t ChunkCheck(const uint8_t header[kChunkHeaderSize], const uint8_t* payload, size_t size)
{
    // The header is part of the check, so a changed tag or length is noticed as well as a changed
    // payload.
    uint32_t crc = libdeflate_crc32(0, header, kChunkHeaderSize);
    // An empty payload may come as a null pointer, as the end chunk's does. libdeflate answers a
    // null buffer with its initial value 0, which would throw away the header's CRC.
    return size ? libdeflate_crc32(crc, payload, size) : crc;
}

bool WriteChunk(ByteSink& sink, uint32_t tag, const uint8_t* payload, size_t size)
{
    uint8_t header[kChunkHeaderSize];
    PutU32(header, tag);
    PutU64(header + 4, size);
    uint8_t check[kCheckSize];
    PutU32(check, ChunkCheck(header, payload, size));
    return sink.Write(header, kChunkHeaderSize) && (size == 0 || sink.Write(payload, size)) &&
           sink.Write(check, kCheckSize);
}

// Keeps what is left of `source` (after `taken` bytes already read) as unreadable.
void KeepRest(ByteSource& source, std::vector<uint8_t> taken, ExtensionSection& out, ExtensionProblem problem)
{
    const uint64_t left = source.Left();
    // The bytes already read stay in front of the rest, so the kept run has the order it had in
    // the file.
    const size_t start = taken.size();
    taken.resize(start + static_cast<size_t>(left));
    // If the read fails, the tail is only zero filler, so it is cut off again and the size below
    // counts the real bytes.
    if (left && !source.Read(taken.data() + start, static_cast<size_t>(left))) taken.resize(start);
    problem.size = taken.size();
    out.unreadable.insert(out.unreadable.end(), taken.begin(), taken.end());
    out.problems.push_back(problem);
}

}  // namespace

std::string ChunkTagText(uint32_t tag)
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // The lowest byte comes first, matching ChunkTag: for "FREE" i = 0 gives 'F'.
        const auto c = static_cast<unsigned char>(tag >> (8 * i));
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            // A backslash, an x, two hex digits and the terminating zero make 5.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return text;
}

bool IsKnownChunkTag(uint32_t tag)
{
    // "KEPT" isn't in kKnownChunkTags and has to be asked for separately. "END " is in neither
    // place, so it counts as unknown here.
    return tag == kKeptBytesTag ||
           std::find(std::begin(kKnownChunkTags), std::end(kKnownChunkTags), tag) != std::end(kKnownChunkTags);
}

std::string DescribeProblem(const ExtensionProblem& p)
{
    const std::string where = " at byte " + std::to_string(p.offset) + " of the extension section";
    const std::string bytes = std::to_string(p.size) + " bytes";
    switch (p.kind) {
    case ExtensionProblem::Kind::UnknownChunk:
        return "chunk \"" + ChunkTagText(p.tag) + "\" (" + bytes + ")" + where +
               " is not known to this build; it is kept and saved again";
    case ExtensionProblem::Kind::KeptBytes: return bytes + " that an earlier save could not read are kept" + where;
    case ExtensionProblem::Kind::DamagedChunk:
        return "damaged or cut chunk" + where + "; " + bytes + " from there on could not be read and are kept";
    case ExtensionProblem::Kind::MissingEnd:
        return "the extension section stops" + where + " without its end: the file was cut, later chunks are missing";
    case ExtensionProblem::Kind::TrailingBytes:
        return bytes + " after the end of the extension section could not be read and are kept";
    case ExtensionProblem::Kind::ForeignBytes:
        return bytes + " after the closing signature are not an extension section; they are kept";
    case ExtensionProblem::Kind::BadPayload:
        return "chunk \"" + ChunkTagText(p.tag) + "\"" + where + " could not be read; it is kept as it is";
    }
    return {};
}

// With duplicate tags the first in file order answers, the same one Set replaces. The pointer
// leads into `chunks` and may dangle after that vector changes.
const ExtensionChunk* ExtensionSection::Find(uint32_t tag) const
{
    for (const ExtensionChunk& c : chunks)
        if (c.tag == tag) return &c;
    return nullptr;
}

void ExtensionSection::Set(uint32_t tag, std::vector<uint8_t> payload)
{
    auto first = std::find_if(chunks.begin(), chunks.end(), [&](const ExtensionChunk& c) { return c.tag == tag; });
    if (first == chunks.end()) {
        chunks.push_back(ExtensionChunk{tag, std::move(payload)});
        return;
    }
    // The new payload takes the old chunk's place, so the order of the chunks in the file stays
    // the same.
    first->payload = std::move(payload);
    const auto index = first - chunks.begin();
    // The search starts one past the replaced chunk, or it would be erased too. With tags FREE,
    // GAPS, FREE, setting FREE rewrites index 0 and erases index 2.
    chunks.erase(
        std::remove_if(chunks.begin() + index + 1, chunks.end(), [&](const ExtensionChunk& c) { return c.tag == tag; }),
        chunks.end());
}

void ExtensionSection::Remove(uint32_t tag)
{
    chunks.erase(std::remove_if(chunks.begin(), chunks.end(), [&](const ExtensionChunk& c) { return c.tag == tag; }),
                 chunks.end());
}

void ExtensionSection::DropUnreadable()
{
    // Kept bytes live in two places: those from the latest read here, those from earlier saves as
    // "KEPT" chunks. Both must go; `problems` still lists them afterwards.
    unreadable.clear();
    Remove(kKeptBytesTag);
}

void ReadExtensionSection(ByteSource& source, ExtensionSection& out)
{
    out = ExtensionSection{};
    // No bytes at all is the normal case of a file without extension state, so no problem is
    // noted.
    if (source.Left() == 0) return;
    const uint64_t sectionSize = source.Left();
    if (sectionSize < kSignatureSize) {
        KeepRest(source, {}, out, {ExtensionProblem::Kind::ForeignBytes});
        return;
    }
    std::vector<uint8_t> signature(kSignatureSize);
    source.Read(signature.data(), kSignatureSize);
    // Without the signature nothing can be taken for a chunk. The bytes just read go to KeepRest
    // along with the rest, so the run is kept from its first byte.
    if (!std::equal(signature.begin(), signature.end(), kExtensionSignature)) {
        KeepRest(source, std::move(signature), out, {ExtensionProblem::Kind::ForeignBytes});
        return;
    }
    for (;;) {
        // Measured from the start of the section, signature included: the first chunk is at offset
        // 39.
        const uint64_t offset = sectionSize - source.Left();
        std::vector<uint8_t> header(kChunkHeaderSize);
        if (source.Left() == 0) {
            out.problems.push_back({ExtensionProblem::Kind::MissingEnd, 0, offset});
            return;
        }
        // The smallest chunk is 12 + 4 = 16 bytes. This also guarantees that at least 4 bytes are
        // left after the header, so the subtraction below can't wrap around.
        if (source.Left() < kChunkHeaderSize + kCheckSize) {
            KeepRest(source, {}, out, {ExtensionProblem::Kind::DamagedChunk, 0, offset});
            return;
        }
        source.Read(header.data(), kChunkHeaderSize);
        const uint32_t tag = GetU32(header.data());
        const uint64_t size = GetU64(header.data() + 4);
        // Compared by subtraction because size + 4 could overflow for a length near the 64-bit
        // limit. It comes before the allocation, so a damaged length can't ask for more than the
        // source holds. With 20 bytes left, the longest payload is 16.
        if (size > source.Left() - kCheckSize) {
            KeepRest(source, std::move(header), out, {ExtensionProblem::Kind::DamagedChunk, tag, offset});
            return;
        }
        // Header, payload and check sit in one buffer, so a chunk that fails its check can be kept
        // exactly as read.
        std::vector<uint8_t> chunk(static_cast<size_t>(kChunkHeaderSize + size + kCheckSize));
        std::copy(header.begin(), header.end(), chunk.begin());
        source.Read(chunk.data() + kChunkHeaderSize, static_cast<size_t>(size + kCheckSize));
        const uint8_t* payload = chunk.data() + kChunkHeaderSize;
        if (GetU32(payload + size) != ChunkCheck(chunk.data(), payload, static_cast<size_t>(size))) {
            // After a failed check the length can't be relied on either, so the start of the next
            // chunk is unknown and everything from here on is kept.
            KeepRest(source, std::move(chunk), out, {ExtensionProblem::Kind::DamagedChunk, tag, offset});
            return;
        }
        // An "END " chunk with a payload doesn't end the section; it is stored like an unknown
        // chunk.
        if (tag == kEndChunkTag && size == 0) break;
        // The chunk stays in `chunks` and isn't unpacked into `unreadable`, so saving again
        // doesn't wrap it a second time.
        if (tag == kKeptBytesTag) {
            out.problems.push_back({ExtensionProblem::Kind::KeptBytes, tag, offset, size});
        } else if (!IsKnownChunkTag(tag)) {
            out.problems.push_back({ExtensionProblem::Kind::UnknownChunk, tag, offset, size});
        }
        out.chunks.push_back(ExtensionChunk{tag, std::vector<uint8_t>(payload, payload + size)});
    }
    if (source.Left())
        KeepRest(source, {}, out, {ExtensionProblem::Kind::TrailingBytes, 0, sectionSize - source.Left()});
}

bool WriteExtensionSection(ByteSink& sink, const ExtensionSection& section)
{
    // A section that was read as just a signature and an end chunk is empty too, and isn't written
    // again.
    if (section.Empty()) return true;
    bool ok = WriteSignature(sink, kExtensionSignature);
    // After the first failed write `ok` stops all further ones.
    for (const ExtensionChunk& c : section.chunks)
        ok = ok && WriteChunk(sink, c.tag, c.payload.data(), c.payload.size());
    if (!section.unreadable.empty())
        ok = ok && WriteChunk(sink, kKeptBytesTag, section.unreadable.data(), section.unreadable.size());
    return ok && WriteChunk(sink, kEndChunkTag, nullptr, 0);
}
