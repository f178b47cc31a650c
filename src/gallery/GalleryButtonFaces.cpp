/*
 * Loads button pictures from the resources folder and gives panel windows their shared grey look.
 */
#include "gallery/GalleryButtonFaces.h"

#include "platform/Places.h"

namespace gallery {

QPixmap buttonPicture(const QString& name)
{
    return QPixmap(platform::Places::path(platform::Place::Resources) + QLatin1Char('/') + name
                   + QStringLiteral(".png"));
}

void setPanelLook(QWidget& window, const QString& objectName, const QString& title)
{
    window.setObjectName(objectName);
    window.setWindowTitle(title);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    window.setPalette(palette);
    // A plain widget inside another does not paint its palette's window colour by itself, so the
    // grey needs this to show there.
    window.setAutoFillBackground(true);
}

} // namespace gallery
