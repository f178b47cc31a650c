/*
 * Turns a cursor name into a QCursor: fixed names are tested first and give system shapes or a
 * circle painted in code, and what remains is looked up as a picture file. Lookups are kept for
 * the life of the process. The pixmaps need a running GUI application and the cache has no lock,
 * so calls belong on the GUI thread.
 */
#include "enhancement/view/ViewCursors.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Fs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <optional>

namespace enhancement {

namespace {

constexpr int kCursorSide = 24;

// The cursor picture of the name beside the programs ("resources/<name>.png", or the ".tif" of
// the shared arrows), with the hot spot where the tools expect it; null when there is none.
std::optional<QCursor> pictureCursor(const QString& name)
{
    // A failed lookup is stored too, as an empty optional, so a missing file is not searched for
    // again on each call; a picture added later shows only after a restart.
    static std::map<QString, std::optional<QCursor>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;
    const QString folder = platform::Fs::programsFolder() + QStringLiteral("/resources/");
    QImage picture(folder + name + QStringLiteral(".png"));
    if (picture.isNull()) {
        // TIFF pictures go through the image library; its rows lie bottom-up.
        if (const auto bitmap = QUBMacCMBitmap::fromFile(folder + name + QStringLiteral(".tif"),
                                                         false))
            picture = bitmap->imageView().mirrored(false, true);
    }
    std::optional<QCursor> cursor;
    if (!picture.isNull()) {
        const bool pen = name.startsWith(QLatin1String("Pen_"));
        const int hotX = picture.width() / 2;
        // Integer division: a pen picture of 24 x 24 has its hot spot at (12, 4), another of that
        // size at (12, 12).
        const int hotY = pen ? picture.height() / 5 : picture.height() / 2;
        cursor = QCursor(QPixmap::fromImage(picture), hotX, hotY);
    }
    loaded.emplace(name, cursor);
    return cursor;
}

QCursor circleCursor(const QColor& colour)
{
    QPixmap picture(kCursorSide, kCursorSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    painter.drawEllipse(QRectF(4, 4, kCursorSide - 8, kCursorSide - 8));
    painter.drawLine(kCursorSide / 2, 8, kCursorSide / 2, kCursorSide - 8);
    painter.drawLine(8, kCursorSide / 2, kCursorSide - 8, kCursorSide / 2);
    // Painting must be finished before the pixmap is handed to the cursor.
    painter.end();
    return QCursor(picture, kCursorSide / 2, kCursorSide / 2);
}

} // namespace

QCursor cursorForName(const QString& name)
{
    if (name == QLatin1String("ARROW"))
        return QCursor(Qt::ArrowCursor);
    if (name == QLatin1String("Clone"))
        return circleCursor(Qt::black);
    // Matches the prefix, so a name with anything after it gets the cross as well.
    if (name.startsWith(QLatin1String("Free_Hand")))
        return QCursor(Qt::CrossCursor);
    if (name == QLatin1String("Open_hand"))
        return QCursor(Qt::OpenHandCursor);
    return pictureCursor(name).value_or(QCursor(Qt::ArrowCursor));
}

} // namespace enhancement
