// SPDX-License-Identifier: MIT
// Any input must be refused or read without a crash; what is read must write
// and read back as the same six settings.
#include "print/PrintConfigFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrintConfig config;
    if (ParsePrintConfig(data, size, config) != FileResult::Ok) return 0;

    VectorSink sink;
    PrintConfig again;
    if (!WritePrintConfig(sink, config) ||
        ParsePrintConfig(sink.bytes.data(), sink.bytes.size(), again) != FileResult::Ok)
        std::abort();
    if (again.header != config.header || again.body != config.body || again.footer != config.footer ||
        again.headerFont != config.headerFont || again.bodyFont != config.bodyFont ||
        again.footerFont != config.footerFont)
        std::abort();
    return 0;
}
