#pragma once

#include <future>
#include <string>

#include "data/catalogue_file.h"

namespace lumivex::data {

// The catalogue file read on a thread of its own from the moment this is
// made, so that reading it overlaps the rest of start-up; whoever draws the
// stars takes the result, waiting only for what is left of the read.
class CatalogueReadAhead {
public:
    explicit CatalogueReadAhead(std::string path);

    const std::string& path() const { return path_; }
    // The read's result, once; waits for the read to end. What the read
    // threw (memory running out) is thrown here.
    CatalogueFileLoad take();

private:
    std::string path_;
    std::future<CatalogueFileLoad> load_;
};

}  // namespace lumivex::data
