// The information commands: the album information panel with the album's size on disk, and the
// image information panel of the selected photo.
#include "app/controller/QUBController.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/codecs/PictureResolution.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/CCommonInterface.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <limits>

#include <sys/stat.h>

namespace {

using platform::Strings;

// A page that is a QUBDocument is read straight from its own object list, and other documents are
// read through the page windows. The returned pointers own nothing, so use them only while the
// page keeps its objects.
std::vector<CPaintObj*> objectsOfDocument(IPageDocument* document, IPageWindows& windows)
{
    if (auto* page = QUBDocument::fromPage(document)) {
        std::vector<CPaintObj*> objects;
        for (const auto& object : page->getObjects())
            objects.push_back(object.get());
        return objects;
    }
    return windows.objectsOf(document);
}

} // namespace

// Sizes come from stat, which follows symbolic links. A null path or a failed stat gives 0, so a
// file that vanishes during the sum in calculateAlbumSize simply adds nothing.
double QUBController::getFileSize(const char* path)
{
    if (!path)
        return 0.0;
    struct stat info {};
    if (::stat(path, &info) != 0)
        return 0.0;
    return double(info.st_size);
}

// Adds the sizes of the page files lying directly in the album's folder and returns whole decimal
// megabytes, rounded down. A folder that is missing or holds no such file gives 0.
unsigned QUBController::calculateAlbumSize(const QString& parent, const QString& albumName)
{
    // The name must be one plain folder name. An empty name or "." would measure the parent folder
    // itself, ".." the folder above it, and a slash could lead to some other folder.
    if (albumName.isEmpty() || albumName == QLatin1String(".") || albumName == QLatin1String("..")
        || albumName.contains(QLatin1Char('/')))
        return 0;
    const QString folder = Strings::format(QStringLiteral("%@/%@/"), {parent, albumName});
    // Summed in 64 bits, so albums beyond 4 GB are not cut short.
    std::uint64_t total = 0;
    // Hidden and system files are listed too, but subfolders are not entered.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                       QDir::Name);
    for (const QString& entry : entries) {
        // Only the text after the last dot counts, and its case matters: "p1.xpg" is added, while
        // "p1.XPG" and "p1.xpg.bak" are not.
        const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : entry.mid(dot + 1);
        if (extension == QLatin1String("xpg") || extension == QLatin1String("xbi"))
            total += std::uint64_t(getFileSize(QFile::encodeName(folder + entry).constData()));
    }
    // The division drops the remainder, so 4,999,999 bytes show as 4. The result is capped at the
    // largest unsigned value because a plain cast would wrap round to a small number.
    const std::uint64_t megabytes = total / 1000000u;
    return megabytes > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                            : unsigned(megabytes);
}

void QUBController::onViewProjectInfo()
{
    if (!m_ptrAlbumData)
        return;
    const CAlbumManager& album = *m_ptrAlbumData;
    const QString name = album.getProjectName();
    const QString folder = album.get_LBM_ParentPath();
    // The panel is asked for before the size is worked out, so the folder is not scanned when
    // there is no panel to show it.
    auto panel = m_informationParts.makeProjectInfoPanel();
    if (!panel)
        return;
    panel->showProjectInfo(
        name, folder,
        Strings::format(QStringLiteral("%d"), {album.getProjectSettings().noOfPages()}),
        album.albumType(),
        Strings::format(QStringLiteral("%d"), {album.getNoOfUniquePhotosUsedInAlbum()}),
        Strings::format(QStringLiteral("%d  MB"), {calculateAlbumSize(folder, name)}),
        calculateDimension(album.getAlbumDimension()),
        Strings::format(QStringLiteral("%d"), {album.getDPI()}));
}

void QUBController::onClkImageInformation()
{
    IDesignerView* view = currentView();
    if (!view)
        return;
    const std::vector<CPaintObj*> selection = view->selection();
    // The last entry of the selection is the one described. The cast gives null for an object that
    // is not a CPaintPhoto, and the command then ends silently.
    const auto* photo = selection.empty() ? nullptr
                                          : dynamic_cast<const CPaintPhoto*>(selection.back());
    if (!photo)
        return;
    const QString path = photo->getPhotoFileName();
    const std::string password = g_CommonInterface.GetQUCPassword();
    // The picture is loaded before a panel is made, so an unreadable file opens no panel. The
    // local string must outlive this call, which is given a pointer into it.
    const auto bitmap = QUBMacCMBitmap::fromFile(path, password.c_str());
    if (!bitmap)
        return;
    QString dimensions = Strings::format(
        QStringLiteral("%@ X %@"),
        {QString::number(bitmap->pixelsWide()), QString::number(bitmap->pixelsHigh())});
    // Depths other than these three add nothing, so the text then holds just the pixel size, such
    // as "4000 X 3000".
    switch (bitmap->bitsPerPixel()) {
    case 24: dimensions += QStringLiteral(" 24 bpp"); break;
    case 32: dimensions += QStringLiteral(" 32 bpp"); break;
    case 16: dimensions += QStringLiteral(" 16 bpp"); break;
    default: break;
    }
    // The JPEG and TIFF loads carry no resolution: the one the file states.
    const auto stored = picturelib::storedResolution(QFile::encodeName(path).toStdString());
    // Each axis is chosen by itself. A positive value of the bitmap wins; with 0 in the bitmap and
    // 300 stated in the file, 300 is shown, and with nothing stated the 0 stays.
    const long xDpi = bitmap->getXDpi() > 0 || !stored ? bitmap->getXDpi() : long(stored->x);
    const long yDpi = bitmap->getYDpi() > 0 || !stored ? bitmap->getYDpi() : long(stored->y);
    const QString dpi = Strings::format(QStringLiteral("%d  X  "), {xDpi})
        + Strings::format(QStringLiteral("%d"), {yDpi});
    auto panel = m_informationParts.makeImageInfoPanel();
    if (!panel)
        return;
    // The mask and the frame are handed over only when the photo has them, and before
    // showImageInfo.
    if (const QString alpha = photo->getStringPropertyValue(EffectProperty::AlphaMaskFile);
        !alpha.isEmpty())
        panel->setAlpha(alpha);
    if (const QString frame = photo->getStringPropertyValue(EffectProperty::FrameFile);
        !frame.isEmpty())
        panel->setFrameData(frame);
    panel->showImageInfo(path, dimensions, dpi);
}

void QUBController::findPhotoDetailsOfPage(IPageDocument* document, PageInfo& pageInfo)
{
    // Cleared before the null check, so a missing document leaves an empty result and not the
    // figures of the page asked about before.
    pageInfo = PageInfo{};
    if (!document)
        return;
    for (CPaintObj* object : objectsOfDocument(document, *m_parts.pageWindows)) {
        const auto* photo = dynamic_cast<const CPaintPhoto*>(object);
        // A CPaintPhoto can be of another image type than kPhoto; those are not counted.
        if (!photo || photo->getPaintImgType() != CPaintPhoto::kPhoto)
            continue;
        ++pageInfo.photoCount;
        // Paths are compared exactly as stored and kept in the order first met. A page with a.jpg,
        // b.jpg and a.jpg again gives a photoCount of 3 and two paths, hence a distinctPhotoCount
        // of 2.
        if (!pageInfo.photoPaths.contains(photo->getPhotoFileName()))
            pageInfo.photoPaths.append(photo->getPhotoFileName());
    }
    pageInfo.distinctPhotoCount = std::int32_t(pageInfo.photoPaths.size());
}
