/*
 * Starts loading the catalogue on its own thread at construction and hands the result over once
 * through take().
 */
#include "data/catalogue_read_ahead.h"

#include <utility>

namespace lumivex::data {

CatalogueReadAhead::CatalogueReadAhead(std::string path)
    : path_(std::move(path)),
      load_(std::async(std::launch::async, [path = path_] { return loadCatalogueFile(path); }))
{
}

CatalogueFileLoad CatalogueReadAhead::take()
{
    return load_.get();
}

}  // namespace lumivex::data
