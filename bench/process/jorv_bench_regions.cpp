// The enhancement tool's colour-correction regions, timed inside the process (the peers' inputs
// are written for scripts/bench, which times them as whole processes):
//   rebuild <folder>  a 3000 x 3000 region photo with feather 50 and sharp -30 rebuilt from its
//                     temporary picture; prints the median rebuild milliseconds, then the median
//                     of its two blurs alone (GBlur of the RGBA picture at 30, of the grey alpha
//                     layer at 50). Writes <folder>/region.rgba (3000 x 3000 x 4) and
//                     <folder>/alpha.rgb (3000 x 3000 x 3) for the peer's blurs.
//   flatten <folder>  10 feathered, brightened regions burnt into a 24 MP photo (FlattenLayers);
//                     prints the median milliseconds. Writes the photo as <folder>/base.rgba and
//                     each region's working bitmap (premultiplied RGBA) as <folder>/layer<i>.rgba,
//                     and one line per layer on standard error: "<i> <x> <y> <w> <h>".
#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/handover/WorkingFolder.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/CColorCorrectMode.h"

#include "EnhancementFixtures.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/GBlur.h"
#include "platform/Document.h"
#include "process/BenchPhotoTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace enhancement;

namespace {

constexpr int kRounds = 5;

std::unique_ptr<QUBMacCMBitmap> photo(long width, long height)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 3, false,
                                                       width * 3, 24);
    for (long y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (long x = 0; x < width * 3; ++x)
            row[x] = std::uint8_t(((x * 7 + y * 3) >> 4) ^ (x * y >> 9));
    }
    return bitmap;
}

double timed(const std::function<void()>& job)
{
    QElapsedTimer timer;
    timer.start();
    job();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The bitmap's rows packed (without trailing bytes), samples as they lie.
bool writeRaw(const QString& path, const QUBMacCMBitmap& bitmap, int samples)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (long y = 0; y < bitmap.pixelsHigh(); ++y) {
        const auto* row = reinterpret_cast<const char*>(bitmap.bitmapData()
                                                        + y * bitmap.bytesPerRow());
        file.write(row, qint64(bitmap.pixelsWide() * samples));
    }
    return file.error() == QFileDevice::NoError;
}

CDrawRect& addRegion(QUBMacEnhancementDocument& document, const platform::Rect& at, int feather,
                     int sharp, int brightness)
{
    auto* region = static_cast<CDrawRect*>(document.addDrawObject(std::make_unique<CDrawRect>()));
    region->m_position = at;
    region->m_blColorCorrection = 1;
    region->m_blcanColorCorrect = 1;
    region->m_PhotoTone.IsGrayscale = false;
    region->m_PhotoTone.brightness = brightness;
    region->m_PhotoFilter.Feather = feather;
    region->m_PhotoFilter.Blur = sharp;
    return *region;
}

int rebuild(enhancement::CEnhancementApp& app, const QString& folder)
{
    QUBMacEnhancementDocument document(app, photo(3000, 3000));
    platform::DocumentController::sharedDocumentController().addDocument(&document);
    CDrawRect& region = addRegion(document, platform::Rect(0, 0, 3000, 3000), 50, -30, 0);
    if (!region.createPhotoObjForCorrection() || !region.m_pPhoto) {
        std::fprintf(stderr, "no region photo\n");
        return 1;
    }
    CDrawPhoto& regionPhoto = *region.m_pPhoto;
    std::vector<double> rebuilds;
    for (int i = 0; i < kRounds; ++i)
        rebuilds.push_back(timed([&regionPhoto] { regionPhoto.createPhotoObject(); }));
    const QUBMacCMBitmap* working = regionPhoto.workingBitmap();
    if (!working || working->pixelsWide() != 3000 || working->pixelsHigh() != 3000) {
        std::fprintf(stderr, "the rebuild made no 3000 x 3000 working bitmap\n");
        return 1;
    }
    // The two blurs of a rebuild on their own, on pictures of the same sizes and kinds.
    auto colours = QUBMacCMBitmap::createBitmapImageRep(nullptr, 3000, 3000, 8, 4, true, 3000 * 4,
                                                        32);
    auto alpha = QUBMacCMBitmap::createBitmapImageRep(nullptr, 3000, 3000, 8, 3, false, 3000 * 3,
                                                      24);
    const QUBMacCMBitmap& source = *document.mCMBitmap();
    for (long y = 0; y < 3000; ++y) {
        for (long x = 0; x < 3000; ++x) {
            const std::uint8_t* s = source.bitmapData() + y * source.bytesPerRow() + x * 3;
            std::uint8_t* c = colours->bitmapData() + y * colours->bytesPerRow() + x * 4;
            std::copy(s, s + 3, c);
            c[3] = 255;
            std::uint8_t* a = alpha->bitmapData() + y * alpha->bytesPerRow() + x * 3;
            std::fill(a, a + 3, std::uint8_t(x > 150 && x < 2850 && y > 150 && y < 2850 ? 255 : 0));
        }
    }
    if (!writeRaw(folder + QStringLiteral("/region.rgba"), *colours, 4)
        || !writeRaw(folder + QStringLiteral("/alpha.rgb"), *alpha, 3)) {
        std::fprintf(stderr, "cannot write the peer's pictures\n");
        return 1;
    }
    std::vector<double> blurs;
    for (int i = 0; i < kRounds; ++i) {
        QUBMacCMBitmap c(*colours);
        QUBMacCMBitmap a(*alpha);
        blurs.push_back(timed([&c, &a] {
            GBlur(c.bitmapData(), 3000, 3000, 30, 30, int(c.bytesPerRow()), 4);
            GBlur(a.bitmapData(), 3000, 3000, 50, 50, int(a.bytesPerRow()), 3);
        }));
    }
    std::printf("%.3f %.3f\n", bench::median(rebuilds), bench::median(blurs));
    return 0;
}

int flatten(enhancement::CEnhancementApp& app, const QString& folder)
{
    constexpr long kWidth = 6000;
    constexpr long kHeight = 4000;
    QUBMacEnhancementDocument document(app, photo(kWidth, kHeight));
    platform::DocumentController::sharedDocumentController().addDocument(&document);
    std::vector<CDrawRect*> regions;
    for (int i = 0; i < 10; ++i) {
        const platform::Rect at(200 + (i % 5) * 1100, 300 + (i / 5) * 1800, 1000, 1400);
        regions.push_back(&addRegion(document, at, 20, 0, 10 + 4 * i));
        if (!regions.back()->createPhotoObjForCorrection()) {
            std::fprintf(stderr, "no region photo\n");
            return 1;
        }
        regions.back()->m_pPhoto->createPhotoObject();
    }
    // The peer's layers in memory row order (the photo's rows lie bottom-up, the working
    // bitmaps' too): the photo with opaque alpha, each working bitmap where it lies.
    auto base = QUBMacCMBitmap::createBitmapImageRep(nullptr, kWidth, kHeight, 8, 4, true,
                                                     kWidth * 4, 32);
    const QUBMacCMBitmap& source = *document.mCMBitmap();
    for (long y = 0; y < kHeight; ++y) {
        for (long x = 0; x < kWidth; ++x) {
            const std::uint8_t* s = source.bitmapData() + y * source.bytesPerRow() + x * 3;
            std::uint8_t* b = base->bitmapData() + y * base->bytesPerRow() + x * 4;
            std::copy(s, s + 3, b);
            b[3] = 255;
        }
    }
    if (!writeRaw(folder + QStringLiteral("/base.rgba"), *base, 4))
        return 1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const CDrawPhoto& layer = *regions[i]->m_pPhoto;
        const QUBMacCMBitmap* working = layer.workingBitmap();
        if (!working || !writeRaw(folder + QStringLiteral("/layer%1.rgba").arg(i), *working, 4))
            return 1;
        // In memory row order the layer's first row lies at height - (y + h).
        const long top = kHeight - long(layer.m_position.y() + layer.m_position.height());
        std::fprintf(stderr, "%zu %ld %ld %ld %ld\n", i, long(layer.m_position.x()), top,
                     working->pixelsWide(), working->pixelsHigh());
    }
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        QUBMacCMBitmap picture(source);
        times.push_back(timed([&] { CColorCorrectMode::FlattenLayers(picture, document); }));
    }
    std::printf("%.3f\n", bench::median(times));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: jorv_bench_regions rebuild|flatten <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    enhancementtest::ProgramParts program(QString(), folder);
    if (!program.workingFolder.createTemp1Folder())
        return 1;
    const std::string job = argv[1];
    int result = 2;
    if (job == "rebuild")
        result = rebuild(program.app, folder);
    else if (job == "flatten")
        result = flatten(program.app, folder);
    return result;
}
