/*
 * Carries a picture from a mode's save to disk and then to the designer. saveDocumentPicture joins
 * colours and alpha, writeSavedPicture writes the file, and handOverSavedPath announces it; each
 * step runs only when the one before succeeded. The hand-over and message folders are settings
 * shared by the whole program.
 */
#include "enhancement/modes/ModeSave.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/ModeHost.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/MessageChannel.h"
#include "platform/UnusedSaveName.h"

namespace enhancement {

namespace {

QString& handOverFolderSetting()
{
    // Built on first use, so a setter may run at any time, even during static initialization
    // elsewhere.
    static QString folder;
    return folder;
}

QString& messageFolderSetting()
{
    static QString folder;
    return folder;
}

} // namespace

void showSaveFailure(const QString& key, const QString& path)
{
    platform::Alert::error(key, {path}).run();
}

QString withRequiredType(const QString& path)
{
    // An empty path stays empty, so that it never turns into a file named just ".jrv". "a.JRV" is
    // kept as it is, while "a.png" becomes "a.png.jrv".
    if (path.isEmpty()
        || platform::Fs::extensionOf(path).compare(QLatin1String("jrv"), Qt::CaseInsensitive) == 0)
        return path;
    return path + QStringLiteral(".jrv");
}

QString proposedSavePath(const QUBMacEnhancementDocument& document)
{
    return platform::UnusedSaveName::proposeFor(document.docName(), QStringLiteral("jrv"));
}

void giveResolution(QUBMacCMBitmap& picture, const QUBMacEnhancementDocument& document)
{
    picture.setXDpi(document.photoXDpi());
    picture.setYDpi(document.photoYDpi());
}

QString handOverFolder()
{
    // The setting is read on every call, so a changed folder counts from the next save on; an
    // empty one selects the scratch folder.
    const QString& set = handOverFolderSetting();
    return set.isEmpty() ? platform::Fs::scratchFolder() : set;
}

void setHandOverFolder(const QString& folder)
{
    handOverFolderSetting() = folder;
}

void postEnhancementTermination()
{
    platform::MessageClient::postNotification(QStringLiteral("EnhancementTermination"),
                                              QStringLiteral("myObj"), messageFolderSetting());
}

void setMessageFolder(const QString& folder)
{
    messageFolderSetting() = folder;
}

bool saveDocumentPicture(QUBMacEnhancementDocument& document, const QUBMacCMBitmap& colours,
                         const QString& path)
{
    // Declared outside the branch because picture may point into it until the write is done.
    std::unique_ptr<QUBMacCMBitmap> withAlpha;
    const QUBMacCMBitmap* picture = &colours;
    if (const QUBMacCMBitmap* alpha = document.alphaData()) {
        if (QUBMacCMBitmapCompanion::setMaskImage(&colours, alpha, 0, withAlpha) && withAlpha) {
            // Only the newly made picture is given the resolution; the caller's colours are const
            // and are written as they come.
            giveResolution(*withAlpha, document);
            picture = withAlpha.get();
        }
    }
    return writeSavedPicture(*picture, path) && handOverSavedPath(document, path);
}

bool writeSavedPicture(const QUBMacCMBitmap& picture, const QString& path)
{
    const unsigned format = QUBMacCMBitmap::getImageFormat(path, false);
    const QUBMacCMBitmap::OwnFormatSave own{1, OwnFormatKeys::firstFormatPassword()};
    if (!QUBMacCMBitmapCompanion::saveImageToFile(picture, path, format, 100, own)) {
        showSaveFailure(QStringLiteral("IDS_ENH_SAVE_FAILED"), path);
        return false;
    }
    return true;
}

bool handOverSavedPath(QUBMacEnhancementDocument& document, const QString& path)
{
    // The designer learns the saved path only once the picture is there.
    if (!platform::EnhancementTempFile::write(path, handOverFolder())) {
        showSaveFailure(QStringLiteral("IDS_ENH_HANDOVER_FAILED"), path);
        return false;
    }
    // From here on nothing returns false. The change count is cleared last, once both names hold
    // the new path.
    document.app().host().showSavedPath(path);
    document.setDocName(path);
    document.setFileName(path);
    document.updateChangeCount(platform::ChangeCleared);
    return true;
}

} // namespace enhancement
