// One picture as the photo window draws it: the bitmap's own pixels (no copy), rows bottom-up
// when the document marks the picture flipped, and reduced copies made on first need, so that
// every view draws a picture of any size at any zoom by scaling at paint time. The views of a
// window that show the same bitmap share one.
#pragma once

#include <QImage>
#include <QRect>

#include <map>
#include <memory>

class QPainter;
class QUBMacCMBitmap;

namespace editor {

class ShownPicture {
public:
    // `flipped`: the bitmap's first row in memory is the picture's bottom row.
    ShownPicture(std::shared_ptr<const QUBMacCMBitmap> bitmap, bool flipped);

    const QUBMacCMBitmap* bitmap() const { return m_bitmap.get(); }
    bool isNull() const { return m_pixels.isNull(); }
    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }

    // Draws the whole picture upright into `target`, smoothly scaled; only what lies in `exposed`
    // (the painter's coordinates) is worked on.
    void draw(QPainter& painter, const QRect& target, const QRect& exposed) const;

    // The picture reduced by the whole factor (a box average of factor x factor pixels, rows in
    // memory order); factor 1 is the picture itself.
    const QImage& reducedBy(int factor) const;
    // The largest power of two the picture may shrink by and still cover `targetWidth` pixels.
    static int reductionFor(int pictureWidth, int targetWidth);
    // The bands a reduction's rows are shared out to: one per usable processor, at most 4.
    static int bandsForThisMachine();

private:
    std::shared_ptr<const QUBMacCMBitmap> m_bitmap;
    QImage m_pixels;
    bool m_flipped = false;
    mutable std::map<int, QImage> m_reduced;
};

} // namespace editor
