// SPDX-License-Identifier: MIT
// Writes a measurement file with one long chain over the disc grid of LongChains.h:
//   bench_long_chain_file OUT.msf CLICKS
#include "LongChains.h"

#include "files/MeasurementFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.msf CLICKS\n", argv[0]);
        return 2;
    }
    const size_t clicks = std::strtoull(argv[2], nullptr, 10);
    const DiscGrid grid;
    ImageBlock block = DiscGridBlock(grid);
    const std::vector<Chain> chains{RevisitingChain(grid, clicks)};
    const WriteResult result = WriteMeasurementFile(argv[1], block, SegmentationParams{}, {}, chains);
    std::free(block.data);
    if (result == FileResult::Ok) return 0;
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
}
