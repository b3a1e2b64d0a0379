#pragma once

#include <QString>

namespace lumivex::data {

// The viewer, the exports and the tools read these from the working folder.
inline constexpr const char* kCatalogueFileName = "Hip.csv";
inline constexpr const char* kPictureFolderName = "MessierImage";

// The object pictures' folder inside the current working folder, as an absolute path.
QString currentPictureFolder();

}  // namespace lumivex::data
