// The page picture files of an export (exportPage): the page tagged with the run's resolution,
// written as JRV with the album sections or in the format the caller asks for, optionally with
// fold marks at the middle or split into a left and a right half.
#include "export/CExportManager.h"

#include "export/AlbumSections.h"
#include "export/ComposedPicture.h"

#include "export/order/ExportNaming.h"

#include "pageview/document/QUBDocument.h"

#include "panels/gradient/TEDrawGradient.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPageFileQuality = 100;

// The own formats' settings of a page file: the JPEG-compressed body under the first own-format
// password. Handed to the save rather than set class-wide, so that no other save of the program
// (on the GUI thread, say) depends on what an export is doing meanwhile.
QUBMacCMBitmap::OwnFormatSave pageFileSettings()
{
    return {1, g_CommonInterface.GetQUCPassword()};
}

void copyResolution(const QUBMacCMBitmap& from, QUBMacCMBitmap& to)
{
    to.setXDpi(from.getXDpi());
    to.setYDpi(from.getYDpi());
    to.setSize(from.size());
}

// Writes a composed picture (top row first in memory) as the picture file in the format code.
// Picture files keep the image library's order, bottom row first, so the picture's rows are
// mirrored in place first. The save replaces the file only when the whole picture was written.
bool savePicture(QUBMacCMBitmap& picture, const QString& path, unsigned format)
{
    picture.rotateFlip(6);
    const bool saved = picture.saveImageToFile(path, format, kPageFileQuality, pageFileSettings());
    if (!saved)
        qCWarning(exportlib::lcExport()) << "page file not written:" << path;
    return saved;
}

} // namespace

void CExportManager::setPageFacts(const exportlib::ExportPageFacts& facts)
{
    m_facts = facts;
}

void CExportManager::exportPage(QUBDocument& document, const QString& strFinalPath,
                                const QString& strFileType, bool bWaterMark, bool bCenterFoldMark,
                                bool bSplit, bool bForPrint)
{
    (void)bForPrint;
    m_bExportFlag = true;
    // A mailed page is drawn at the resolution chosen for it: at 72 DPI a quarter of its 300 DPI
    // self in each direction, not the same pixels under another tag.
    std::unique_ptr<QUBMacCMBitmap> page = composePageAt(
        document, bWaterMark, m_facts.drawnAtResolution ? m_facts.nDPI : 0);
    if (!page)
        return;
    page->setXDpi(m_facts.nDPI);
    page->setYDpi(m_facts.nDPI);
    if (bSplit) {
        splitFinalImage(document, *page, strFinalPath, strFileType);
        return;
    }
    if (bCenterFoldMark)
        drawFoldMarks(&document, page);
    // A JRV page file carries the album sections; any other type is written in its own format,
    // so that a ".jpg" page file holds a JPEG.
    const unsigned format = QUBMacCMBitmap::getImageFormat(strFileType, true);
    if (format == QUBMacCMBitmap::kFormatJRV) {
        const CCustomFileStructure sections = exportlib::albumSections(document.getPageCnt(),
                                                                       m_facts);
        page->setCustomFileStructure(&sections);
    }
    savePicture(*page, strFinalPath, format);
}

void CExportManager::drawFoldMarks(QUBDocument*, std::unique_ptr<QUBMacCMBitmap>& pBmp)
{
    if (!pBmp || pBmp->isNull())
        return;
    const int M = AppServices::getProfileInt(QStringLiteral("Preferences"),
                                             QStringLiteral("FoldMarkSize"), 0);
    if (M <= 0)
        return;
    const long w = pBmp->pixelsWide();
    const long h = pBmp->pixelsHigh();
    // A 24-bit picture is marked in a 32-bit copy, opaque, that replaces it afterwards.
    std::unique_ptr<QUBMacCMBitmap> wide;
    QUBMacCMBitmap* target = pBmp.get();
    if (pBmp->getBitsPerPixel() == 24) {
        wide = QUBMacCMBitmap::convert24Bppto32Bpp(pBmp.get(), true, int(w), int(h));
        if (!wide)
            return;
        wide->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::Default);
        target = wide.get();
    }
    const int d = m_facts.nDPI;
    const float L = float(M) * float(double(d) / 25.4);
    const float T = std::max(1.0f, (3.0f * float(d)) / 300.0f);
    const double x = double(w / 2);
    {
        QImage view = target->imageView();
        platform::BitmapContext context(view);
        platform::CurrentContextScope current(context);
        const TEDrawGradient gradient = TEDrawGradient::gradientWithBeginningColor(
            platform::Color::black(), platform::Color::white());
        gradient.fillRect(platform::Rect(x, 0, T, L), 90.0f);
        gradient.fillRect(platform::Rect(x, double(h) - std::trunc(L), T, L), 90.0f);
    }
    if (!wide)
        return;
    std::unique_ptr<QUBMacCMBitmap> marked = QUBMacCMBitmap::convert32to24(wide.get());
    if (!marked)
        return;
    // The marked picture keeps the resolution the export gave the page.
    copyResolution(*pBmp, *marked);
    pBmp = std::move(marked);
}

bool CExportManager::splitFinalImage(QUBDocument& document, const QUBMacCMBitmap& pBmp,
                                     const QString& strFinalPath, const QString& strImageFilter)
{
    const long w = pBmp.pixelsWide();
    const long h = pBmp.pixelsHigh();
    const unsigned format = QUBMacCMBitmap::getImageFormat(strImageFilter, true);
    QStringList written;
    for (const auto& [name, left] :
         {std::pair{QStringLiteral("_A"), 0L}, std::pair{QStringLiteral("_B"), w / 2}}) {
        auto half = QUBMacCMBitmap::cloneImage(
            &pBmp, platform::Rect(double(left), 0, double(w / 2), double(h)));
        if (half && document.m_blDrwCenterLine)
            drawFoldMarks(&document, half);
        // The halves are saved at the page's depth, without the album sections.
        std::unique_ptr<QUBMacCMBitmap> saved = half && half->getBitsPerPixel() == 32
            ? QUBMacCMBitmap::convert32to24(half.get())
            : std::move(half);
        const QString path = exportnaming::splitHalfPath(strFinalPath, name);
        if (saved) {
            copyResolution(pBmp, *saved);
            saved->setSize({double(saved->pixelsWide()), double(saved->pixelsHigh())});
        }
        if (!saved || !savePicture(*saved, path, format)) {
            // One half alone is no page: the half written first goes too.
            for (const QString& file : written)
                QFile::remove(file);
            return false;
        }
        written.append(path);
    }
    return true;
}
