// The page document's checks: missing files before an export run, placeholder photos, picture
// types by extension and the free space of the album's volume.
#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"

#include "platform/Fs.h"

#include <QFileInfo>

#include <array>
#include <utility>

// The extension is compared whole, without its dot and in any case: "JPG" gives 3, while "jpeg"
// and ".jpg" give 0, the answer for an unknown type.
int QUBDocument::getImageType(const QString& extension)
{
    static const std::array<std::pair<const char*, int>, 9> kTypes{{
        {"bmp", 1},
        {"gif", 2},
        {"jpg", 3},
        {"png", 4},
        {"tif", 5},
        {"tga", 6},
        {"dvf", 7},
        {"quc", 9},
        {"jrv", 10},
    }};
    for (const auto& [name, code] : kTypes) {
        if (extension.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return code;
    }
    return 0;
}

// Also answers true when there is no album, its folder does not exist or the free space cannot be
// found out, so a caller going by the answer does not start writing there.
bool QUBDocument::isDiskFull() const
{
    const CAlbumManager* album = QUBDocument::album();
    const QString folder = album ? album->get_LBM_ParentPath() : QString();
    if (folder.isEmpty() || !platform::Fs::isFolder(folder))
        return true;
    // The host's figure comes first and the file system is asked only without a host. An empty
    // result means unknown, which differs from zero bytes free.
    const auto host = DocumentServices::host();
    const std::optional<std::uint64_t> free = host ? host->freeBytes(folder)
                                                   : platform::Fs::freeBytes(folder);
    if (!free)
        return true;
    // Free space exactly at the limit still counts as full.
    return !(double(*free) > kDiskFullBytes);
}

namespace {

// A missing file of a photo: the export log line, the controller's missing-file text, the flag.
void reportMissing(IDocumentHost& host, const char* label, const char* kind, const QString& path)
{
    // The log line is written only during an export; the text and the flag are set in any case,
    // because isValidDoc takes its result from the flag.
    const auto controller = AppServices::controller();
    if (controller && controller->exportOn())
        host.notifyExportLog(QString::fromLatin1(label) + path, false);
    host.setMissingFile(path + QString::fromLatin1(kind));
    host.setFileMissing(true);
}

bool fileIsMissing(const QString& path)
{
    return !platform::Fs::exists(path);
}

} // namespace

// The result travels through the host's missing-file flag: cleared here, raised by reportMissing
// and read at the end. The checks go on after the first missing file, so one pass reports them
// all. Without a host the page passes unchecked.
bool QUBDocument::isValidDoc(const QString& pageName)
{
    const auto host = DocumentServices::host();
    if (!host)
        return true;
    const bool forReport = host->dlgForExport() == 1;
    // Without this reset a file missing on an earlier page would fail this one too.
    host->setFileMissing(false);
    if (forReport)
        host->notifyPageLog(pageName, pageName, QStringLiteral("w"));
    int counter = 0;
    for (const undo::PaintObjPtr& object : m_objects) {
        const auto* photo = dynamic_cast<const CPaintPhoto*>(object.get());
        if (!photo)
            continue;
        const QString path = photo->getPhotoFileName();
        const int kind = photo->getPaintImgType();
        const bool missing = fileIsMissing(path);
        if (missing && kind == CPaintPhoto::kClipArt) {
            reportMissing(*host, "Brushes     :- ", " (Brushes)", path);
        } else if (missing && kind == CPaintPhoto::kPhoto) {
            reportMissing(*host, "Photo     :- ", " (Photo)", path);
        } else if (forReport && host->waterMarkOn() && kind == CPaintPhoto::kPhoto) {
            // Numbers only the photos that are listed: if the second of three is missing, the log
            // shows the others as 1 and 2.
            ++counter;
            host->notifyPageLog(
                pageName,
                QStringLiteral("%1 : %2").arg(counter).arg(QFileInfo(path).completeBaseName()),
                QStringLiteral("a"));
        }
        // Mask and frame are checked even when the picture itself is missing, so one photo can
        // raise three reports. An empty name means that none is set.
        const QString mask = photo->getStringPropertyValue(EffectProperty::AlphaMaskFile);
        if (!mask.isEmpty() && fileIsMissing(mask))
            reportMissing(*host, "Alphashapes     :- ", " (Alphashapes)", path);
        const QString frame = photo->getStringPropertyValue(EffectProperty::FrameFile);
        if (!frame.isEmpty() && fileIsMissing(frame))
            reportMissing(*host, "Frame     :- ", " (Frame)", path);
    }
    return !host->fileMissing();
}

// Gives every photo on the page a placeholder from the application folder that suits its frame;
// clip art and other objects stay as they are.
void QUBDocument::replaceWithHVPhoto()
{
    IDocumentPageView* view = drawView();
    if (!view)
        return;
    const QString folder = AppServices::getApplicationPath();
    // A copy: replacing a picture may change the list.
    const undo::PaintObjList objects = m_objects;
    for (const undo::PaintObjPtr& object : objects) {
        auto* photo = dynamic_cast<CPaintPhoto*>(object.get());
        if (!photo || photo->getPaintImgType() != CPaintPhoto::kPhoto)
            continue;
        const platform::Rect r = photo->getPosition();
        // The frame decides, not the picture in it; a square one, such as 300 x 300, gets H.jpg.
        const QString name = r.width() >= r.height() ? QStringLiteral("H.jpg")
                                                     : QStringLiteral("V.jpg");
        view->replaceDummyPhoto(*photo, QStringLiteral("%1/%2").arg(folder, name));
    }
}
