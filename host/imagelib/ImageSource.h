// SPDX-License-Identifier: MIT
#pragma once
// The bytes of an image file, read where a decoder needs them: straight from the file into
// their destination, so no copy of the whole file is ever held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imagelib {

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // The file's length as it was when opened; decoders weigh declared sizes against it.
    uint64_t Size() const { return size_; }
    // Reads exactly n bytes at offset; false (with a reason) when the file is shorter or a read fails.
    virtual bool ReadAt(uint64_t offset, void* out, size_t n, std::string& error) = 0;

protected:
    uint64_t size_ = 0;
};

class MemorySource : public ImageSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data) { size_ = size; }
    bool ReadAt(uint64_t offset, void* out, size_t n, std::string& error) override;

private:
    const uint8_t* data_;
};

class FileImageSource : public ImageSource {
public:
    FileImageSource() = default;
    ~FileImageSource() override;
    FileImageSource(const FileImageSource&) = delete;
    FileImageSource& operator=(const FileImageSource&) = delete;

    // Opens without blocking and refuses anything but a regular file: a named pipe or a device
    // would stall the open or the reads, or never end.
    bool Open(const std::string& path, std::string& error);
    bool ReadAt(uint64_t offset, void* out, size_t n, std::string& error) override;

private:
    int fd_ = -1;
};

// Sequential reading through a small buffer, for the libraries that pull bytes in order.
class SequentialReader {
public:
    explicit SequentialReader(ImageSource& source) : source_(source) {}
    // Up to n bytes; 0 at the end of the file or on a failed read (then Failed() tells).
    size_t Read(uint8_t* out, size_t n);
    // The buffered bytes from the current position on, refilling when none are left.
    const uint8_t* Fill(size_t& available);
    void Skip(uint64_t n);
    uint64_t Position() const { return position_; }
    uint64_t Left() const { return position_ < source_.Size() ? source_.Size() - position_ : 0; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    static constexpr size_t kBufferSize = 64 * 1024;
    ImageSource& source_;
    uint64_t position_ = 0;  // file offset of the next byte handed out
    uint64_t bufferStart_ = 0;
    size_t bufferLength_ = 0;
    std::vector<uint8_t> buffer_;
    std::string error_;
};

}  // namespace imagelib
