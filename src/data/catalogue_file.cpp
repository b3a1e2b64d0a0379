#include "data/catalogue_file.h"

namespace lumivex::data {

FileRead readCatalogueFile(const std::string& path)
{
    return readRegularFile(path, kMaxCatalogueFileBytes);
}

}  // namespace lumivex::data
