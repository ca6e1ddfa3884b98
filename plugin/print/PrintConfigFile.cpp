// SPDX-License-Identifier: MIT
#include "print/PrintConfigFile.h"

#include "files/FileSource.h"

#include <utility>
#include <vector>

// Stores the six page settings as a signature, three texts, three fonts and a closing signature,
// and reads them back. This one signature also precedes each text and font, so a reader that has
// lost its place stops at the next part. Reading and writing are parallel chains of && that must
// keep the same order, and the first part that fails ends either chain.
const char kPrintConfigSignature[kSignatureSize] = "{C1BD9CD4-7D5A-4198-83D1-509A9835BF96}";

namespace {

// The length counts bytes, terminator included: "AB" gives 2 × (2 + 1) = 6, followed by its two
// units and a zero unit.
bool WriteText(ByteSink& sink, const std::u16string& text)
{
    if (!WriteSignature(sink, kPrintConfigSignature) || !sink.WriteU64(2 * (uint64_t(text.size()) + 1))) return false;
    // Zero-filled, so the last two bytes, which the loop never reaches, are the terminator.
    std::vector<uint8_t> bytes(2 * (text.size() + 1), 0);
    for (size_t i = 0; i < text.size(); ++i) PutU16(&bytes[2 * i], text[i]);
    return sink.Write(bytes.data(), bytes.size());
}

bool WriteFont(ByteSink& sink, const LogFontW& font)
{
    uint8_t record[LogFontW::kRecordSize];
    font.Write(record);
    return WriteSignature(sink, kPrintConfigSignature) && sink.Write(record, sizeof record);
}

bool ReadText(ByteSource& source, size_t capacity, std::u16string& text)
{
    uint64_t length = 0;
    if (!ReadSignature(source, kPrintConfigSignature) || !source.ReadU64(length)) return false;
    // Checked before the buffer is allocated, so a damaged length can't ask for a huge one. The
    // even length also keeps GetU16 in the loop below from reading past the end.
    if (length > 2 * capacity || length % 2 != 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!source.Read(bytes.data(), bytes.size())) return false;
    text.clear();
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(GetU16(&bytes[i]));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return true;
}

bool ReadFont(ByteSource& source, LogFontW& font)
{
    uint8_t record[LogFontW::kRecordSize];
    if (!ReadSignature(source, kPrintConfigSignature) || !source.Read(record, sizeof record)) return false;
    font = LogFontW::Read(record);
    return true;
}

}  // namespace

bool WritePrintConfig(ByteSink& sink, const PrintConfig& config)
{
    return WriteSignature(sink, kPrintConfigSignature) && WriteText(sink, config.header) &&
           WriteText(sink, config.body) && WriteText(sink, config.footer) && WriteFont(sink, config.headerFont) &&
           WriteFont(sink, config.bodyFont) && WriteFont(sink, config.footerFont) &&
           WriteSignature(sink, kPrintConfigSignature);
}

WriteResult WritePrintConfigFile(const std::string& path, const PrintConfig& config, const AtomicWriteOptions& options)
{
    return WriteFileAtomically(
        path, [&](ByteSink& sink) { return WritePrintConfig(sink, config); }, options);
}

FileResult ReadPrintConfig(ByteSource& source, PrintConfig& out)
{
    // Filled apart from `out`, so a failure in a late font can't leave new texts beside old fonts.
    PrintConfig read;
    const bool ok = ReadSignature(source, kPrintConfigSignature) && ReadText(source, kHeaderCapacity, read.header) &&
                    ReadText(source, kBodyCapacity, read.body) && ReadText(source, kFooterCapacity, read.footer) &&
                    ReadFont(source, read.headerFont) && ReadFont(source, read.bodyFont) &&
                    ReadFont(source, read.footerFont) && ReadSignature(source, kPrintConfigSignature);
    // A source that ends early gives the same result as a wrong signature.
    if (!ok) return FileResult::BadFormat;
    out = std::move(read);
    return FileResult::Ok;
}

FileResult ParsePrintConfig(const uint8_t* data, size_t size, PrintConfig& out)
{
    SpanSource source(data, size);
    return ReadPrintConfig(source, out);
}

FileResult ReadPrintConfigFile(const std::string& path, PrintConfig& out)
{
    FileSource source;
    if (!source.Open(path)) return FileResult::OpenFailed;
    return ReadPrintConfig(source, out);
}
