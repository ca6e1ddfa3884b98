// SPDX-License-Identifier: MIT
#include "files/MeasurementFile.h"

#include "files/FileSource.h"
#include "shared/DibHeader.h"

#include <cstdlib>
#include <utility>

// Turns a measurement into one sequential stream and back, with the same signature between
// sections, so a reader that has lost its place stops at the next one. The writer and the reader
// go through the sections in the same fixed order, so a change to one needs the same change in the
// other. Reading fills a local content object step by step, ends at the first step that fails, and
// hands the result over only when complete. The image memory has one owner at a time: first the
// guard, then the content, then whoever calls TakeBlock.
const char kMeasurementSignature[kSignatureSize] = "{D0B9F22E-7FED-4268-9530-187CA12089A5}";

namespace {

constexpr uint64_t kPointSize = 8;  // two signed 32-bit values
constexpr uint64_t kCountSize = 8;
constexpr uint64_t kParamsSize = 24;
// What must still follow the image block: signature, parameters, signature, T,
// signature, C and the closing signature.
constexpr uint64_t kAfterImage = 3 * kSignatureSize + kParamsSize + kCountSize + kSignatureSize + kCountSize;

// Frees the block whenever ReadMeasurement returns early. On success the block is exchanged for an
// empty one first, so this destructor has nothing left to free.
struct BlockHolder {
    ImageBlock block;
    ~BlockHolder() { ReleaseImageBlock(block); }
};

bool ReadImageBlock(ByteSource& source, BlockHolder& holder)
{
    uint64_t length = 0;
    if (!source.ReadU64(length)) return false;
    // The order matters: the subtraction can't wrap below zero once the length is known to be at
    // most Left(). What must remain is four signatures and 24 + 8 + 8 = 40 bytes. The SIZE_MAX
    // test counts where size_t has 32 bits and the casts below would cut the length.
    if (length > source.Left() || source.Left() - length < kAfterImage || length > SIZE_MAX) return false;
    if (length < DibHeader::kSize) return false;
    holder.block.data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    if (!holder.block.data) return false;
    // The holder owns the memory from here on, so a short read or a layout that doesn't fit needs
    // no clean-up of its own.
    holder.block.length = static_cast<size_t>(length);
    return source.Read(holder.block.data, holder.block.length) &&
           ComputeDibLayout(holder.block.data, holder.block.length).fits;
}

// Reads `count` points of two signed 32-bit values in one piece; the caller has checked the count.
bool ReadPoints(ByteSource& source, uint64_t count, std::vector<uint8_t>& scratch)
{
    // The buffer belongs to the caller, which lets ReadChains use one allocation again for chain
    // after chain.
    scratch.resize(static_cast<size_t>(count * kPointSize));
    return source.Read(scratch.data(), scratch.size());
}

bool ReadPairs(ByteSource& source, std::vector<TangentPair>& pairs)
{
    uint64_t count = 0;
    if (!source.ReadU64(count) || !source.CanHold(count, kPointSize)) return false;
    std::vector<uint8_t> bytes;
    if (!ReadPoints(source, count, bytes)) return false;
    pairs.resize(static_cast<size_t>(count));
    // Pair i takes bytes 8i to 8i + 7: for i = 2 the first index is read at 16 and the second at
    // 20.
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = TangentPair{GetI32(&bytes[8 * i]), GetI32(&bytes[8 * i + 4])};
    return true;
}

bool ReadChains(ByteSource& source, std::vector<StoredChain>& chains)
{
    uint64_t count = 0;
    // Even a chain without points takes the 8 bytes of its own count, so that is the least size to
    // test the number of chains against before the vector is resized.
    if (!source.ReadU64(count) || !source.CanHold(count, kCountSize)) return false;
    chains.resize(static_cast<size_t>(count));
    std::vector<uint8_t> bytes;
    for (StoredChain& chain : chains) {
        uint64_t points = 0;
        if (!source.ReadU64(points) || !source.CanHold(points, kPointSize)) return false;
        if (!ReadPoints(source, points, bytes)) return false;
        chain.resize(static_cast<size_t>(points));
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i] = PickedPoint{GetI32(&bytes[8 * i]), GetI32(&bytes[8 * i + 4])};
    }
    return true;
}

// Each maximum comes before its minimum, as in WriteMeasurement. Swapping them on one side alone
// would exchange the limits unnoticed, since the values aren't compared here.
bool ReadParams(ByteSource& source, SegmentationParams& p)
{
    return source.ReadI32(p.grayMax) && source.ReadI32(p.grayMin) && source.ReadI32(p.areaMax) &&
           source.ReadI32(p.areaMin) && source.ReadI32(p.perimeterMax) && source.ReadI32(p.perimeterMin);
}

}  // namespace

// The source must be left with an empty block: if both kept the pointer, both destructors would
// release the same memory.
MeasurementContent::MeasurementContent(MeasurementContent&& o) noexcept
    : block(std::exchange(o.block, ImageBlock{})), params(o.params), pairs(std::move(o.pairs)),
      chains(std::move(o.chains)), extension(std::move(o.extension))
{
}

MeasurementContent& MeasurementContent::operator=(MeasurementContent&& o) noexcept
{
    // Without this test a self-assignment would release the block and then take over the freed
    // pointer.
    if (this != &o) {
        ReleaseImageBlock(block);
        block = std::exchange(o.block, ImageBlock{});
        params = o.params;
        pairs = std::move(o.pairs);
        chains = std::move(o.chains);
        extension = std::move(o.extension);
    }
    return *this;
}

// Leaves an empty block behind, so the destructor no longer frees the memory and a second call
// returns an empty block.
ImageBlock MeasurementContent::TakeBlock() { return std::exchange(block, ImageBlock{}); }

bool WriteMeasurement(ByteSink& sink, const ImageBlock& viewBlock, const SegmentationParams& params,
                      const std::vector<TangentRecord>& tangents, const std::vector<Chain>& chains,
                      const ExtensionSection& extension)
{
    // Without data the length counts as 0, whatever the block's own length says, so nothing is
    // read through a null pointer.
    const uint64_t length = viewBlock.data ? viewBlock.length : 0;
    bool ok = WriteSignature(sink, kMeasurementSignature) && sink.WriteU64(length) &&
              sink.Write(viewBlock.data, static_cast<size_t>(length)) && WriteSignature(sink, kMeasurementSignature);
    ok = ok && sink.WriteI32(params.grayMax) && sink.WriteI32(params.grayMin) && sink.WriteI32(params.areaMax) &&
         sink.WriteI32(params.areaMin) && sink.WriteI32(params.perimeterMax) && sink.WriteI32(params.perimeterMin);
    ok = ok && WriteSignature(sink, kMeasurementSignature) && sink.WriteU64(tangents.size());
    // Testing `ok` in the loop condition ends the output at the first write that fails. Only the
    // two indices of a record are stored; the rest is rebuilt after reading.
    for (size_t i = 0; ok && i < tangents.size(); ++i)
        ok = sink.WriteI32(tangents[i].firstIndex) && sink.WriteI32(tangents[i].secondIndex);
    ok = ok && WriteSignature(sink, kMeasurementSignature) && sink.WriteU64(chains.size());
    for (size_t c = 0; ok && c < chains.size(); ++c) {
        ok = sink.WriteU64(chains[c].size());
        for (size_t i = 0; ok && i < chains[c].size(); ++i)
            ok = sink.WriteI32(chains[c][i].pickedX) && sink.WriteI32(chains[c][i].pickedY);
    }
    return ok && WriteSignature(sink, kMeasurementSignature) && WriteExtensionSection(sink, extension);
}

WriteResult WriteMeasurementFile(const std::string& path, const ImageBlock& viewBlock, const SegmentationParams& params,
                                 const std::vector<TangentRecord>& tangents, const std::vector<Chain>& chains,
                                 const AtomicWriteOptions& options, const ExtensionSection& extension)
{
    return WriteFileAtomically(
        path, [&](ByteSink& sink) { return WriteMeasurement(sink, viewBlock, params, tangents, chains, extension); },
        options);
}

FileResult ReadMeasurement(ByteSource& source, MeasurementContent& out)
{
    MeasurementContent read;
    BlockHolder image;
    const bool ok = ReadSignature(source, kMeasurementSignature) && ReadImageBlock(source, image) &&
                    ReadSignature(source, kMeasurementSignature) && ReadParams(source, read.params) &&
                    ReadSignature(source, kMeasurementSignature) && ReadPairs(source, read.pairs) &&
                    ReadSignature(source, kMeasurementSignature) && ReadChains(source, read.chains) &&
                    ReadSignature(source, kMeasurementSignature);
    if (!ok) return FileResult::BadFormat;
    ReadExtensionSection(source, read.extension);
    read.block = std::exchange(image.block, ImageBlock{});
    // The assignment releases the block that `out` held before. Until this line `out` is
    // untouched, so a failed read leaves the caller's content as it was.
    out = std::move(read);
    return FileResult::Ok;
}

FileResult ParseMeasurement(const uint8_t* data, size_t size, MeasurementContent& out)
{
    SpanSource source(data, size);
    return ReadMeasurement(source, out);
}

FileResult ReadMeasurementFile(const std::string& path, MeasurementContent& out)
{
    FileSource source;
    if (!source.Open(path)) return FileResult::OpenFailed;
    return ReadMeasurement(source, out);
}
