// The picture set of a bitmap button: one image whose height holds five equal bands, one per
// look, counted from the bottom (0 hover, 1 disabled, 2 pressed, 3 on, 4 normal). A strip is cut
// once into its five pictures; strips named by a button's title are loaded once per program.
#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>

class BitmapStrip {
public:
    static constexpr int kLooks = 5;

    explicit BitmapStrip(const QImage& strip);

    // The strip's rectangle of look n in Qt image coordinates (top-left origin): the band from
    // n x H/5 to (n + 1) x H/5 above the bottom edge, H/5 in floating point.
    static QRectF bandRect(const QSizeF& stripSize, int look);

    // The picture of look n (0 to 4); a null image for any other n.
    const QImage& band(int look) const;
    // The size of one band: W by H/5.
    QSizeF bandSize() const { return m_bandSize; }

    // A strip made of an off picture and an on picture (the off picture when null) on the
    // panels' bezels: hover, greyed, pressed and on looks drawn around them.
    static std::shared_ptr<const BitmapStrip> composed(const QImage& off, const QImage& on);

private:
    std::array<QImage, kLooks> m_bands;
    QSizeF m_bandSize;
};

// The strips of the program, by name: a registered image, else "<name>.png" of the programs'
// resources. Main thread only.
class BitmapStrips {
public:
    // The strip named, null when no image has that name.
    static std::shared_ptr<const BitmapStrip> named(const QString& name);
    // Makes image the strip of name (tests and programs that draw their strips).
    static void add(const QString& name, const QImage& image);

private:
    static QHash<QString, std::shared_ptr<const BitmapStrip>>& cache();
};
