// Writes an exported album page as the designer's export does: a JRV picture with the album's
// page sections. The picture is a colour field with a grid, so the overlay shows over it.
//   PageWriter <path> spread|cover|single <width> <height>
#include "viewer/FileOperations.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "export/AlbumSections.h"
#include "export/ExportParts.h"

#include <QCoreApplication>
#include <QString>

#include <cstring>

// Fills a bitmap with a colour ramp and a grid line every 100 pixels, attaches album sections
// whose margins are fractions of the page size, and saves it at 300 dpi under the viewer's
// password. It returns 2 for a wrong number of arguments and 1 when the bitmap cannot be made or
// saved.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString kind = QString::fromLatin1(argv[2]);
    const long w = std::atol(argv[3]);
    const long h = std::atol(argv[4]);
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false, w * 3, 24);
    if (!bitmap)
        return 1;
    for (long y = 0; y < h; ++y) {
        std::uint8_t* row = bitmap->bitmapData() + y * bitmap->bytesPerRow();
        for (long x = 0; x < w; ++x) {
            const bool grid = x % 100 == 0 || y % 100 == 0;
            // Red climbs from 120 to at most 219 and green from 170 to at most 229, so both fit a
            // byte. With w = 400, x = 200 gives 120 + 20000 / 400 = 170.
            row[x * 3] = grid ? 90 : std::uint8_t(120 + 100 * x / w);
            row[x * 3 + 1] = grid ? 90 : std::uint8_t(170 + 60 * y / h);
            row[x * 3 + 2] = grid ? 90 : 220;
        }
    }
    exportlib::ExportPageFacts facts;
    facts.albumTopMargin = int(h / 20);
    facts.albumLeftMargin = int(w / 40);
    facts.centerMargin = int(w / 12);
    facts.coverPageTopMargin = int(h / 16);
    facts.coverPageLeftMargin = int(w / 30);
    facts.spineWidth = float(w) / 20;
    facts.bindWidth = float(w) / 60;
    facts.panoramic = kind != QLatin1String("single");
    facts.hasCoverPage = true;
    facts.firstPageRight = true;
    facts.albumPages = 8;
    // The cover is page 0, a spread page 3 and a single page 1. Another word also gets page 1, but
    // as a panoramic one.
    const int page = kind == QLatin1String("cover") ? 0 : kind == QLatin1String("spread") ? 3 : 1;
    const CCustomFileStructure sections = exportlib::albumSections(page, facts);
    bitmap->setCustomFileStructure(&sections);
    bitmap->setXDpi(300);
    bitmap->setYDpi(300);
    QUBMacCMBitmap::OwnFormatSave own;
    own.password = viewer::kJrvPassword;
    return bitmap->saveImageToFile(QString::fromLocal8Bit(argv[1]), QStringLiteral("image/jrv"),
                                   100, false, own)
        ? 0
        : 1;
}
