// SPDX-License-Identifier: MIT
#include "files/AtomicFile.h"

#include "shared/SafeFileWriter.h"

namespace {

// Lets a caller's produce function write through a small sink onto a SafeFileWriter, and commits
// the file only when produce returns true. Failures come back as a result code with the writer's
// reason.
class WriterSink : public ByteSink {
public:
    explicit WriterSink(SafeFileWriter& writer) : writer_(writer) {}
    bool Write(const void* data, size_t n) override { return writer_.Write(data, n); }

private:
    SafeFileWriter& writer_;
};

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, const std::function<bool(ByteSink&)>& produce,
                                const AtomicWriteOptions& options)
{
    SafeFileWriter::Options rule;
    rule.writeLimit = options.writeLimit;
    SafeFileWriter writer(rule);
    if (const int reason = writer.Open(path)) return {FileResult::OpenFailed, reason};
    WriterSink sink(writer);
    if (!produce(sink)) {
        // The reason is read before Discard, so that the clean-up can't change what is reported.
        const int reason = writer.Error();
        writer.Discard();
        return {FileResult::ShortWrite, reason};
    }
    if (const int reason = writer.Commit()) return {FileResult::ShortWrite, reason};
    return {};
}
