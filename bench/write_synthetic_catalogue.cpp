// Writes a synthetic catalogue for measuring the viewer by hand:
//   write_synthetic_catalogue BUNDLED_HIP_CSV OUTPUT ROWS [faint|spread]
// faint: the bundled stars, then faint ones (the charts look as with the
// bundled file); spread: the bundled magnitudes in turn, all over the sky.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/text_file.h"
#include "synthetic_catalogue.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: write_synthetic_catalogue BUNDLED_HIP_CSV OUTPUT ROWS [faint|spread]\n");
        return 2;
    }
    const lumivex::data::FileRead bundled = lumivex::data::readWholeFile(argv[1]);
    if (!bundled.bytes) {
        std::fprintf(stderr, "%s: %s\n", argv[1], bundled.error.c_str());
        return 1;
    }
    const std::size_t rows = std::strtoull(argv[3], nullptr, 10);
    const bool spread = argc > 4 && std::string(argv[4]) == "spread";
    const std::string text = spread ? lumivex::bench::syntheticCatalogueText(*bundled.bytes, rows)
                                    : lumivex::bench::faintPaddedCatalogueText(*bundled.bytes, rows);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
