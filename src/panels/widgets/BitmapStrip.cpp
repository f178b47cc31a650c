/*
 * Cuts a button's strip image into one picture per look and keeps the finished strips by name for
 * the whole program. A strip can also be composed from an off and an on picture; that path paints
 * an image in the same bottom-up band order and passes it through the same constructor. Lookups
 * share one cache, which hands out shared pointers, so a strip lives on while a caller still holds
 * it.
 */
#include "panels/widgets/BitmapStrip.h"

#include "platform/Places.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <cmath>

BitmapStrip::BitmapStrip(const QImage& strip)
{
    // A null image leaves every band null and the band size invalid.
    if (strip.isNull())
        return;
    const QSizeF size(strip.width(), strip.height());
    m_bandSize = QSizeF(size.width(), size.height() / kLooks);
    // The picture needs whole pixels while the band height may be a fraction: a strip 52 high has
    // bands of 10.4, stored in 10 rows. The lower limit of 1 keeps a very flat strip from giving
    // an empty image.
    const QSize pixels(strip.width(), std::max(1, int(std::lround(m_bandSize.height()))));
    for (int look = 0; look < kLooks; ++look) {
        QImage band(pixels, QImage::Format_ARGB32_Premultiplied);
        band.fill(Qt::transparent);
        QPainter painter(&band);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(QPointF(0, 0), m_bandSize), strip, bandRect(size, look));
        m_bands[std::size_t(look)] = band;
    }
}

QRectF BitmapStrip::bandRect(const QSizeF& stripSize, int look)
{
    // Looks count from the bottom but y grows downwards, hence the subtraction. In a strip 100
    // high, look 0 starts at y = 80 and look 4 at y = 0.
    const double height = stripSize.height() / kLooks;
    return {0, stripSize.height() - (look + 1) * height, stripSize.width(), height};
}

const QImage& BitmapStrip::band(int look) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const QImage none;
    return look >= 0 && look < kLooks ? m_bands[std::size_t(look)] : none;
}

namespace {

// Margin of the bezel around a picture of a composed strip.
constexpr int kBezel = 4;

void drawBezel(QPainter& painter, const QSize& size, const QColor& pen, const QColor& fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 4, 4);
}

} // namespace

std::shared_ptr<const BitmapStrip> BitmapStrip::composed(const QImage& off, const QImage& on)
{
    if (off.isNull())
        return nullptr;
    const QImage onPicture = on.isNull() ? off : on;
    // The off picture sets the size of all bands: 24 x 24 gives bands of 32 x 32 and a strip 32 x
    // 160.
    const QSize bandSize = off.deviceIndependentSize().toSize() + QSize(2 * kBezel, 2 * kBezel);
    // QIcon derives the greyed picture from the normal one. QPixmap needs a running
    // QGuiApplication, so composed cannot be called before there is one.
    const QImage greyed
        = QIcon(QPixmap::fromImage(off)).pixmap(off.size(), QIcon::Disabled).toImage();
    QImage strip(bandSize.width(), bandSize.height() * kLooks, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int look = 0; look < kLooks; ++look) {
        painter.save();
        // Mirrors bandRect: with bands 32 high, look 0 is painted at y = 128 and look 4 at y = 0.
        // Both must change together.
        painter.translate(0, bandSize.height() * (kLooks - 1 - look));
        // Pressed and on share the dark bezel and the on picture; hover gets the light bezel,
        // disabled and normal none.
        const bool pressedIn = look == 2 || look == 3;
        if (pressedIn)
            drawBezel(painter, bandSize, QColor(90, 90, 90), QColor(150, 150, 150));
        else if (look == 0)
            drawBezel(painter, bandSize, QColor(140, 140, 140), QColor(215, 215, 215));
        const QImage& picture = look == 1 ? greyed : pressedIn ? onPicture : off;
        const QSizeF size = picture.deviceIndependentSize();
        painter.drawImage(QRectF(QPointF((bandSize.width() - size.width()) / 2.0,
                                         (bandSize.height() - size.height()) / 2.0),
                                 size),
                          picture);
        painter.restore();
    }
    // The painter has to let go of the image before the constructor reads it.
    painter.end();
    return std::make_shared<const BitmapStrip>(strip);
}

QHash<QString, std::shared_ptr<const BitmapStrip>>& BitmapStrips::cache()
{
    static QHash<QString, std::shared_ptr<const BitmapStrip>> strips;
    return strips;
}

std::shared_ptr<const BitmapStrip> BitmapStrips::named(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    auto found = cache().constFind(name);
    if (found != cache().constEnd())
        return *found;
    const QImage image(platform::Places::path(platform::Place::Resources) + QLatin1Char('/') + name
                       + QStringLiteral(".png"));
    auto strip = image.isNull() ? nullptr : std::make_shared<const BitmapStrip>(image);
    // A miss is stored as null too, so the file is not tried again at each lookup; a later add
    // under that name still replaces it.
    cache().insert(name, strip);
    return strip;
}

void BitmapStrips::add(const QString& name, const QImage& image)
{
    // Replaces an earlier entry, but whoever already holds the old strip keeps it. A null image is
    // stored as a strip with null bands, not as a null pointer.
    cache().insert(name, std::make_shared<const BitmapStrip>(image));
}
