#include <cstdio>
#include <fstream>
#include <string>

#include "data/catalogue_file.h"

namespace {

// This process's own high-water mark: getrusage's peak would also hold that of
// the process it was started from, which a large test program hides a load under.
long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

}  // namespace

// Loads a catalogue file as the window does and prints
// "<peak KB before> <peak KB after> <stars>", so a test can see how much
// memory loading took beyond what the process already held.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue_peak_memory FILE\n");
        return 2;
    }
    const long before = peakResidentKb();
    const lumivex::data::CatalogueFileLoad load = lumivex::data::loadCatalogueFile(argv[1]);
    if (!load.catalogue) {
        std::fprintf(stderr, "%s: %s\n", argv[1], load.error.c_str());
        return 1;
    }
    std::printf("%ld %ld %zu\n", before, peakResidentKb(), load.catalogue->stars().size());
    return 0;
}
