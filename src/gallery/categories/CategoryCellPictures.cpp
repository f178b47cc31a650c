/*
 * Reads each cell picture from the resources folder on first use and keeps it in a static array,
 * so the returned reference stays valid between calls.
 */
#include "gallery/categories/CategoryCellPictures.h"

#include "platform/Places.h"

#include <QString>

namespace gallerycategories {

const QImage& categoryCellPicture(bool selected)
{
    static QImage pictures[2];
    QImage& picture = pictures[selected ? 1 : 0];
    // Null stands for not yet read.
    if (picture.isNull()) {
        const QString name = selected ? QStringLiteral("SelectCategory.bmp")
                                      : QStringLiteral("DeselectCategory.bmp");
        picture = QImage(platform::Places::path(platform::Place::Resources) + QLatin1Char('/')
                         + name);
    }
    return picture;
}

} // namespace gallerycategories
