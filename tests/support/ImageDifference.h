// How far two pictures of the same size differ, as golden-picture tests judge it: the mean
// difference per colour sample, the share of samples that differ by more than 24 and the largest
// difference; and the comparison of a picture with its checked-in golden picture.
#pragma once

#include "TestEnvironment.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace jorv::test {

struct ImageDifference {
    double mean = 0.0;
    double share = 0.0;
    // The largest difference of one sample.
    int most = 0;
    // Anti-aliased edges and glyphs may differ a little between rasterisers; the picture may not.
    bool isSmall() const { return mean < 0.5 && share < 0.002; }
};

inline ImageDifference imageDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    if (x.size() != y.size() || x.isNull())
        return {255.0, 1.0, 255};
    long differing = 0;
    double sum = 0.0;
    int most = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i) {
            const int d = std::abs(int(p[i]) - int(q[i]));
            sum += d;
            differing += d > 24;
            most = std::max(most, d);
        }
    }
    const double samples = double(x.width()) * x.height() * 4;
    return {sum / samples, differing / samples, most};
}

// A picture compared with the golden picture tests/data/<name>. Where JORV_UPDATE_GOLDEN is set
// the picture is written as the golden one instead (updated, saved whether that worked).
struct GoldenComparison {
    QString path;
    bool updated = false;
    bool saved = false;
    QSize goldenSize; // empty where the golden picture could not be read
    QSize imageSize;
    ImageDifference difference;

    bool matches() const
    {
        return !goldenSize.isEmpty() && goldenSize == imageSize && difference.isSmall();
    }
    QString message() const
    {
        if (goldenSize.isEmpty())
            return path + QStringLiteral(": no golden picture");
        if (goldenSize != imageSize)
            return QStringLiteral("%1: %2 x %3, the golden picture %4 x %5")
                .arg(path)
                .arg(imageSize.width())
                .arg(imageSize.height())
                .arg(goldenSize.width())
                .arg(goldenSize.height());
        return QStringLiteral("%1: mean %2, share %3")
            .arg(path)
            .arg(difference.mean)
            .arg(difference.share);
    }
};

inline GoldenComparison compareWithGolden(const QImage& image, const QString& name)
{
    GoldenComparison result;
    result.path = testDataPath(name);
    result.imageSize = image.size();
    if (std::getenv("JORV_UPDATE_GOLDEN")) {
        result.updated = true;
        result.saved = image.save(result.path);
        return result;
    }
    const QImage golden(result.path);
    result.goldenSize = golden.size();
    if (!golden.isNull() && golden.size() == image.size())
        result.difference = imageDifference(image, golden);
    return result;
}

} // namespace jorv::test

// Qt Test: the picture matches the golden picture tests/data/<name>, or is written as it (the
// test then skips).
#define JORV_QVERIFY_GOLDEN(image, name)                                                           \
    do {                                                                                           \
        const jorv::test::GoldenComparison golden_ = jorv::test::compareWithGolden(image, name);   \
        if (golden_.updated) {                                                                     \
            QVERIFY2(golden_.saved, qPrintable(golden_.path));                                     \
            QSKIP("golden picture written");                                                       \
        }                                                                                          \
        QVERIFY2(golden_.matches(), qPrintable(golden_.message()));                                \
    } while (false)

// GoogleTest: likewise.
#define JORV_EXPECT_GOLDEN(image, name)                                                            \
    do {                                                                                           \
        const jorv::test::GoldenComparison golden_ = jorv::test::compareWithGolden(image, name);   \
        if (golden_.updated) {                                                                     \
            ASSERT_TRUE(golden_.saved) << golden_.path.toStdString();                              \
            GTEST_SKIP() << "golden picture written to " << golden_.path.toStdString();            \
        }                                                                                          \
        EXPECT_TRUE(golden_.matches()) << golden_.message().toStdString();                         \
    } while (false)
