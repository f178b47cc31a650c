// How far two pictures of the same size differ, as golden-picture tests judge it: the mean
// difference per colour sample and the share of samples that differ by more than 24.
#pragma once

#include <QImage>

#include <cstdlib>

namespace jorv::test {

struct ImageDifference {
    double mean = 0.0;
    double share = 0.0;
    // Anti-aliased edges and glyphs may differ a little between rasterisers; the picture may not.
    bool isSmall() const { return mean < 0.5 && share < 0.002; }
};

inline ImageDifference imageDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    if (x.size() != y.size() || x.isNull())
        return {255.0, 1.0};
    long differing = 0;
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i) {
            const int d = std::abs(int(p[i]) - int(q[i]));
            sum += d;
            differing += d > 24;
        }
    }
    const double samples = double(x.width()) * x.height() * 4;
    return {sum / samples, differing / samples};
}

} // namespace jorv::test
