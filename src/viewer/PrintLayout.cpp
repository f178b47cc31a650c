// The arithmetic and drawing of a printed picture.
#include "viewer/PrintLayout.h"

#include "platform/CProfileStore.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace viewer {

// Works out how a picture lands on paper and draws it. Margins come from profile text in inches,
// pixels become points at 72 to the inch, and the comparison of print size with page space yields
// the fit that the drawing follows. The drawing takes size and space in points and needs a fit
// computed from those same two.
float convertUnits(int fromUnit, int toUnit, float value, float resolution, bool round)
{
    if (fromUnit != 0 || toUnit != 3)
        return value;
    const float result = value * resolution;
    // A fraction of one half or less is kept, not cut: 2.6 becomes 3, while 2.5 and 2.4 come back
    // unchanged.
    if (round && result - std::floor(result) > 0.5f)
        return std::floor(result) + 1.0f;
    return result;
}

QString getProfileString(const CProfileStore& store, const QString& section, const QString& entry,
                         const QString& defaultString)
{
    return store.getProfileString(section, entry, defaultString);
}

int getProfileInt(const CProfileStore& store, const QString& section, const QString& entry,
                  int defaultVal)
{
    bool ok = false;
    // Text that isn't a whole number, such as "1.5", clears ok, and the store's own integer
    // reading answers instead.
    const int value = getProfileString(store, section, entry, QString()).trimmed().toInt(&ok);
    return ok ? value : store.getProfileInt(section, entry, defaultVal);
}

float getProfileFloat(const CProfileStore& store, const QString& section, const QString& entry,
                      float defaultVal)
{
    bool ok = false;
    // Numbers in the profile are written in the C locale.
    const float value = getProfileString(store, section, entry, QString()).trimmed().toFloat(&ok);
    // toFloat accepts "inf" and "nan" as numbers, so ok alone would let them through.
    return ok && std::isfinite(value) ? value : defaultVal;
}

PrintMargins printMargins(const CProfileStore& store)
{
    const auto points = [&](const char* entry) {
        const float inches = getProfileFloat(store, QString::fromLatin1(kMarginSection),
                                             QString::fromLatin1(entry),
                                             QString::fromLatin1(kDefaultMargin).toFloat());
        // A damaged profile gives a margin on the paper, never one off it.
        const float clamped = std::clamp(inches, 0.0f, 20.0f);
        // 0.25 inches give 18 points; 0.3 give 21.6, cut to 21.
        return int(72.0f * clamped);
    };
    return {points(kLeftMarginEntry), points(kTopMarginEntry)};
}

QSize printSize(int width, int height, int dpi)
{
    const double resolution = dpi > 0 ? dpi : 72;
    return {int((double(width) / resolution) * 72.0), int((double(height) / resolution) * 72.0)};
}

PrintFit printFit(const QSize& size, const QSize& space)
{
    PrintFit fit;
    fit.overflows = size.width() > space.width() || size.height() > space.height();
    // A space of zero or less counts as 1 here, which keeps the division defined.
    const double across = double(size.width()) / std::max(1, space.width());
    const double down = double(size.height()) / std::max(1, space.height());
    // The direction with the larger ratio decides, so that scaling by it makes the other fit as
    // well: 600 x 400 in 500 x 200 gives 1.2 across and 2 down, so height rules, and the scale 0.5
    // draws 300 x 200.
    fit.horizontal = across >= down;
    return fit;
}

void renderPrint(QPrinter& printer, const QImage& picture, const QSize& size, const QSize& space,
                 const PrintFit& fit, bool fitToPage)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    // Points from the margins' corner.
    const double perPoint = printer.resolution() / 72.0;
    // The painter starts in printer dots; from here on coordinates are points, at 600 dpi about
    // 8.33 dots each.
    painter.scale(perPoint, perPoint);
    QSizeF drawn(size);
    // A picture that fits the space is drawn at its own size, never enlarged.
    if (fit.overflows && fitToPage) {
        const double scale = fit.horizontal ? double(space.width()) / size.width()
                                            : double(space.height()) / size.height();
        drawn *= scale;
    }
    // Without fitToPage this clip is what cuts an overflowing picture at the space's right and
    // bottom edges.
    painter.setClipRect(QRectF(0, 0, space.width(), space.height()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), drawn), picture);
}

} // namespace viewer
