// Photo object: creation, file checks, selection, copies, the sequential archive, the side-file
// block and the placeholder fitting after a page was read.
#include "pageobjects/CPaintPhoto.h"

#include "pageobjects/I_UI_Object_Info_Updater.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"
#include "effects/services/CExportDetails.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Fs.h"

#include <QFileInfo>

namespace P = EffectProperty;

namespace {

// Keeps the record a photo object has of its picture file, crop, kind and file date, and carries
// it through checks, copies and the archive. When the file or the crop may no longer match the
// built bitmap, the bitmap is dropped and m_bValueChanged is raised; getBitmap does the loading.
// After a page is read, the file check runs first and the placeholder fitting second, because both
// write that flag. The archive has no field names, so writer and reader must agree on the order of
// values.
const QString kLandscapePlaceholder = QStringLiteral("H.jpg");
const QString kPortraitPlaceholder = QStringLiteral("V.jpg");

// Narrows the four doubles to float and writes x, y, width, height. decodeRect reads the same
// order, so the two change together.
void encodeRect(platform::ArchiveWriter& coder, const platform::Rect& r)
{
    coder.encodeFloat(float(r.x()));
    coder.encodeFloat(float(r.y()));
    coder.encodeFloat(float(r.width()));
    coder.encodeFloat(float(r.height()));
}

platform::Rect decodeRect(platform::ArchiveReader& coder)
{
    const float x = coder.decodeFloat();
    const float y = coder.decodeFloat();
    const float w = coder.decodeFloat();
    const float h = coder.decodeFloat();
    return {x, y, w, h};
}

} // namespace

CPaintPhoto::CPaintPhoto()
{
    initPhoto();
}

CPaintPhoto::CPaintPhoto(const platform::Rect& r)
    : CPaintObj(r)
{
    // A zero crop stands for the whole picture. It is cleared here because initPhoto does not
    // touch the crop.
    m_rcShapeRect = platform::Rect();
    initPhoto();
}

CPaintPhoto::~CPaintPhoto() = default;

// Shared by both constructors. The picture kind and the clip-art flag are not set here; they start
// from their initialisers in the class.
void CPaintPhoto::initPhoto()
{
    m_bHorFlip = 0;
    m_bVerFlip = 0;
    m_structImgInfo = ImageInfo();
    m_rcBaseRectB4Crop = m_rcRectB4Crop = m_rcBackupBaseRect = platform::Rect();
    m_iShape = 0;
    m_bExportImg = false;
    m_bUpdateCrpoRect = false;
    m_bSetAsBG = false;
    m_iRotateAngelB4Crop = 0;
    m_strPhotoFileName.clear();
    m_tmModifiedTimeFlag = QDateTime();
    m_blastOnPhoto = false;
}

// ---- File and checks ----

void CPaintPhoto::setPhotoFileName(const QString& name)
{
    m_strPhotoFileName = name;
    // Code that assigns m_strPhotoFileName directly, as initWithCoder and retrieveData1 do, skips
    // this notice. The recorded date and the bitmap are not touched by a new name.
    notifyOutline();
}

bool CPaintPhoto::hasNoPicture() const
{
    // The whole name must match: "xxx" counts, "XXX.jpg" and an empty name do not.
    return m_strPhotoFileName.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0;
}

void CPaintPhoto::checkForModifiedFlag()
{
    const std::optional<QDateTime> date = platform::Fs::modificationTime(m_strPhotoFileName);
    // A date that cannot be had counts as a change. The recorded date is not updated here, so the
    // same difference is found again on the next call until setPhotoModifiedDate stores the new
    // one.
    if (!date || !platform::Fs::sameModificationTime(*date, m_tmModifiedTimeFlag)) {
        deleteBitmapImages(false);
        m_bValueChanged = true;
    } else {
        // Clears the flag even if something else raised it earlier, so a caller with its own
        // reason for a rebuild must raise it after this check.
        m_bValueChanged = false;
    }
}

void CPaintPhoto::checkImageExistenceOnDisk()
{
    if (QFileInfo::exists(m_strPhotoFileName))
        return;
    m_bValueChanged = true;
    deleteBitmapImages(false);
    g_ExportDetails.RemoveWorkingBitmapEntries(m_strPhotoFileName);
}

bool CPaintPhoto::isPhotoCropped() const
{
    // Compares sizes only, not the crop's position. A 4000 x 3000 picture with a 4000 x 2000 crop
    // is cropped, because one shorter side is enough.
    return m_structImgInfo.m_nImageSize.width > m_rcShapeRect.width()
        || m_structImgInfo.m_nImageSize.height > m_rcShapeRect.height();
}

QString CPaintPhoto::placeholderName() const
{
    return m_rcPosition.width() >= m_rcPosition.height() ? kLandscapePlaceholder
                                                         : kPortraitPlaceholder;
}

// ---- Selection ----

void CPaintPhoto::Select()
{
    ObjectInfoUpdaters::select(*this, ObjectInfoUpdaters::Kind::Photo);
}

void CPaintPhoto::deSelect()
{
    ObjectInfoUpdaters::deselect(*this, ObjectInfoUpdaters::Kind::Photo);
}

// ---- Side file and placeholders ----

bool CPaintPhoto::readWriteImageData(std::FILE* stream, bool blstore)
{
    const bool done = CPaintObj::readWriteImageData(stream, blstore);
    // Only reading needs the checks; storing leaves the photo as it is. The result stays that of
    // the base class, whatever the checks find.
    if (!blstore && !hasNoPicture()) {
        // Must come before the fitting: for an unchanged file it sets m_bValueChanged to false,
        // which would wipe out the true that imageDataSerialization sets for outlines and
        // placeholders.
        checkForModifiedFlag();
        imageDataSerialization();
    }
    return done;
}

bool CPaintPhoto::isPlaceholderFile(const QString& path)
{
    return path.compare(g_CommonInterface.Get_H_Dummy_Path(), Qt::CaseInsensitive) == 0
        || path.compare(g_CommonInterface.Get_V_Dummy_Path(), Qt::CaseInsensitive) == 0;
}

// Takes one of two ways: a real photo keeps its crop and is at most marked changed for its
// outlines, while a placeholder gets a new centred crop fitted to the frame.
void CPaintPhoto::imageDataSerialization()
{
    if (!isPlaceholder()) {
        for (unsigned width : {P::InnerOutlineWidth, P::OuterOutlineWidth, P::CenterOutlineWidth}) {
            // One outline with a width is enough to mark the photo, so the loop stops at the
            // first. Clearing m_bUpdateCrpoRect makes getBitmap use the stored crop without
            // rescaling it.
            if (getIntPropertyValue(width) != 0) {
                m_bValueChanged = true;
                m_bUpdateCrpoRect = false;
                break;
            }
        }
        return;
    }
    const std::string password = g_CommonInterface.GetQUCPassword();
    std::unique_ptr<QUBMacCMBitmap> picture = QUBMacCMBitmap::fromFile(m_strPhotoFileName,
                                                                       password.c_str());
    if (!picture)
        return;
    // For a rotated object the frame's proportions are taken from the base rectangle instead of
    // the position rectangle.
    const platform::Rect box = m_bRotation ? m_rcBaseRect : m_rcPosition;
    const platform::Size pictureSize{double(picture->pixelsWide()), double(picture->pixelsHigh())};
    platform::Size fitted = pictureSize;
    platform::Point remainder;
    // fitted goes in as the picture size and comes back changed; the remainder is not used. If
    // 1200 x 1200 came back for a 1600 x 1200 picture, the crop would start at (200, 0), centred.
    g_CommonInterface.PersistRatio(box.size, fitted, remainder);
    setShapeRect({(pictureSize.width - fitted.width) * 0.5,
                  (pictureSize.height - fitted.height) * 0.5, fitted.width, fitted.height});
    // Any value but 0 sends getBitmap through cropPhotoBitmap; with 0 it would keep the whole
    // picture and ignore this crop.
    m_iShape = 1;
    m_blResize = true;
    m_bValueChanged = true;
    deleteBitmapImages(false);
    // The crop was just computed in pixels of this very file. Left true, the flag would let
    // getBitmap rescale it from the previously recorded size.
    m_bUpdateCrpoRect = false;
}

// ---- Copies ----

std::unique_ptr<CPaintObj> CPaintPhoto::Clone1() const
{
    // The copy starts from the constructor's defaults, so the crop-mode overlay and the export
    // divisor are not taken over.
    auto copy = std::make_unique<CPaintPhoto>();
    copy->copyGeometryFrom(*this);
    copy->m_rcShapeRect = m_rcShapeRect;
    copy->m_iShape = m_iShape;
    copy->m_nPaintImg = m_nPaintImg;
    copy->cloneRecordsFrom(*this);
    copy->m_pOutlineGrPath = m_pOutlineGrPath;
    copy->setPhotoFileName(m_strPhotoFileName);
    if (m_tmModifiedTimeFlag.isValid())
        copy->m_tmModifiedTimeFlag = m_tmModifiedTimeFlag;
    copy->m_bIsClipArt = m_bIsClipArt;
    copy->m_bSetAsBG = m_bSetAsBG;
    copy->m_structImgInfo = m_structImgInfo;
    copy->m_iRotateAngelB4Crop = m_iRotateAngelB4Crop;
    copy->m_rcBaseRectB4Crop = m_rcBaseRectB4Crop;
    copy->m_rcRectB4Crop = m_rcRectB4Crop;
    copy->m_rcBackupBaseRect = m_rcBackupBaseRect;
    copy->m_bRotation = m_bRotation;
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    return copy;
}

void CPaintPhoto::retrieveData1(const CPaintObj& source)
{
    // The type is tested before anything is removed, so a source that is no photo leaves this
    // object untouched.
    const auto* s = dynamic_cast<const CPaintPhoto*>(&source);
    if (!s)
        return;
    // Old properties go before the base class copies the new ones; in the other order the copied
    // ones would be removed.
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    m_bValueChanged = true;
    m_strPhotoFileName = s->m_strPhotoFileName;
    m_bRotation = s->m_bRotation;
    m_rcPosition = s->m_rcPosition;
    m_rcBaseRect = s->m_rcBaseRect;
    m_rcShapeRect = s->m_rcShapeRect;
    m_iShape = s->m_iShape;
    m_iRotateAngelB4Crop = s->m_iRotateAngelB4Crop;
    m_bFlipObjectFlag = s->m_bFlipObjectFlag;
    // The bitmap belonged to the former file and crop.
    deleteBitmapImages(false);
}

// ---- Archive ----

void CPaintPhoto::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The base part comes first and the photo values follow in the order initWithCoder reads them.
    // A value added or moved here needs the same change there.
    CPaintObj::encodeWithCoder(coder);
    // A template keeps no user picture: its empty frames name the placeholder of their shape.
    const bool templateFrame = g_CommonInterface.IsTemplateMode() && m_nPaintImg == kPhoto;
    // Clip-arts and titles keep their own file name even in a template.
    coder.encodeString(templateFrame ? AppServices::getApplicationPath() + '/' + placeholderName()
                                     : m_strPhotoFileName);
    coder.encodeInt32(m_nPaintImg);
    coder.encodeBool(m_bIsClipArt);
    coder.encodeBool(m_bSetAsBG);
    // The null holds the date's place in the sequence; the reader looks at the next kind to tell
    // the two apart.
    if (m_tmModifiedTimeFlag.isValid())
        coder.encodeDate(m_tmModifiedTimeFlag);
    else
        coder.encodeNull();
    coder.encodeInt32(m_structImgInfo.m_ndepth);
    coder.encodeFloat(float(m_structImgInfo.m_nImageSize.width));
    coder.encodeFloat(float(m_structImgInfo.m_nImageSize.height));
    coder.encodeFloat(m_structImgInfo.nHDPI);
    coder.encodeFloat(m_structImgInfo.nVDPI);
    coder.encodeInt32(m_iShape);
    encodeRect(coder, m_rcShapeRect);
    const bool templateMode = g_CommonInterface.IsTemplateMode();
    // A template starts without an earlier rotation or before-crop rectangles. Zeros are written
    // rather than nothing, so the sequence keeps its length.
    coder.encodeInt32(templateMode ? 0 : m_iRotateAngelB4Crop);
    encodeRect(coder, templateMode ? platform::Rect() : m_rcBaseRectB4Crop);
    encodeRect(coder, templateMode ? platform::Rect() : m_rcBackupBaseRect);
}

// The photo values are gathered in locals and assigned only after the whole sequence was read. A
// failure among them leaves the photo's own fields as they were, though the base part has been
// read by then.
bool CPaintPhoto::initWithCoder(platform::ArchiveReader& coder)
{
    if (!decodeBase(coder))
        return false;
    const QString name = coder.decodeString();
    const int kind = coder.decodeInt32();
    const bool clipArt = coder.decodeBool();
    const bool background = coder.decodeBool();
    QDateTime date;
    if (coder.nextKind() == platform::ArchiveKind::Null)
        coder.decodeNull();
    else
        date = coder.decodeDate();
    ImageInfo info;
    info.m_ndepth = coder.decodeInt32();
    const float width = coder.decodeFloat();
    const float height = coder.decodeFloat();
    info.m_nImageSize = {width, height};
    info.nHDPI = coder.decodeFloat();
    info.nVDPI = coder.decodeFloat();
    const int shape = coder.decodeInt32();
    const platform::Rect crop = decodeRect(coder);
    const int rotation = coder.decodeInt32();
    const platform::Rect baseB4Crop = decodeRect(coder);
    const platform::Rect backup = decodeRect(coder);
    if (coder.failed())
        return false;
    m_strPhotoFileName = name;
    m_nPaintImg = kind;
    m_bIsClipArt = clipArt;
    m_bSetAsBG = background;
    m_tmModifiedTimeFlag = date;
    m_structImgInfo = info;
    m_iShape = shape;
    setShapeRect(crop);
    m_iRotateAngelB4Crop = rotation;
    m_rcBaseRectB4Crop = baseB4Crop;
    m_rcBackupBaseRect = backup;
    // placeholderName picks by the frame's proportions, so this has to follow decodeBase. A
    // clip-art or title without a name stays without one.
    if (m_strPhotoFileName.isEmpty() && m_nPaintImg == kPhoto)
        m_strPhotoFileName = placeholderName();
    return true;
}
