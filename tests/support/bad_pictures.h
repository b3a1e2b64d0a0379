#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <QByteArray>
#include <QString>

namespace lumivex::testing {

// A small, valid JPEG picture of the given size.
QByteArray jpegBytes(int width, int height);

// `jpeg` with the size in its frame header replaced: the pixels stay those
// of the original, only the claim changes.
QByteArray withStatedSize(QByteArray jpeg, int width, int height);

// Broken or misleading stand-ins for one picture of a picture folder, where
// the picture would be root/MessierImage/<pictureName>; `reason` is a part
// of the loader's complaint.
struct BadPicture {
    const char* name;
    std::function<void(const QString& root, const QString& pictureName)> make;
    const char* reason;

    // Replaces whatever root/MessierImage held by this case.
    void placeIn(const QString& root, const QString& pictureName) const;
};
const std::vector<BadPicture>& badPictures();
inline void PrintTo(const BadPicture& picture, std::ostream* out)
{
    *out << picture.name;
}

}  // namespace lumivex::testing
