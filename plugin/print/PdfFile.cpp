// SPDX-License-Identifier: MIT
#include "print/PdfFile.h"

// Qt
#include <QtCore/QIODevice>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <cerrno>

namespace {

// The PDF writer's output device: every byte goes to the safe writer, whose
// first failure stays for the end.
class SafeFileDevice : public QIODevice {
public:
    explicit SafeFileDevice(SafeFileWriter& writer) : writer_(writer) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override
    {
        return writer_.Write(data, static_cast<size_t>(n)) ? n : -1;
    }

private:
    SafeFileWriter& writer_;
};

}  // namespace

int WritePdfFile(const std::string& path, const std::function<void(QPdfWriter&)>& configure,
                 const std::function<void(QPainter&, QPdfWriter&)>& draw, const SafeFileWriter::Options& options)
{
    SafeFileWriter file(options);
    if (const int reason = file.Open(path)) return reason;
    SafeFileDevice device(file);
    device.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&device);
        configure(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.Discard();
            return EIO;
        }
        draw(painter, writer);
        // The writer puts its cross-reference table and trailer out here.
        if (!painter.end() && file.Error() == 0) {
            file.Discard();
            return EIO;
        }
    }
    device.close();
    return file.Commit();
}
