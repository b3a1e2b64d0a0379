#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace lumivex::info {

struct PanelPictureLoad {
    std::optional<QImage> picture;  // scaled to the panel size
    QString error;                  // why not, naming the file
};

// Loads a picture file and scales it to exactly width x height, aspect ratio
// not kept. Pictures whose stated size is absurd are refused before decoding.
PanelPictureLoad loadPanelPicture(const QString& path, int width, int height);

// The credit line for pictures of a folder: the first line of its
// credit.txt when there is one, otherwise the default credit.
QString creditLineFor(const QString& pictureFolder);

}  // namespace lumivex::info
