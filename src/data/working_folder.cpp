/*
 * Asks Qt for the working directory anew on each call.
 */
#include "data/working_folder.h"

#include <QDir>

namespace lumivex::data {

QString currentPictureFolder()
{
    return QDir::currentPath() + u'/' + QString::fromLatin1(kPictureFolderName);
}

}  // namespace lumivex::data
