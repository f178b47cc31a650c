// Defaults shared by the effect records: settings a record does not own, and object archiving.
#include "effects/records/CEffectRecord.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"
#include "effects/services/CExportDetails.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QColor>
#include <QVariantList>

#include <string>

// Supplies what the effect records share: setters that ignore and getters that answer nothing for
// settings a record lacks, archiving a record as a named object, and helpers that load pictures,
// make bitmaps and look up preferred colours. Archiving goes through the virtual className() and
// encodeWithCoder(), so a derived class gives the name and the body while the wrapping stays here.
// The static helpers keep no state and report failure as null or nullopt, which callers must test.
void CEffectRecord::setProperty(unsigned /*nPropertyID*/, const platform::Color& /*color*/)
{
}

void CEffectRecord::setProperty(unsigned /*nPropertyID*/, const QString& /*strFileName*/)
{
}

std::optional<platform::Color> CEffectRecord::getColorPropertyValue(unsigned /*nPropertyID*/) const
{
    return std::nullopt;
}

QString CEffectRecord::getStringPropertyValue(unsigned /*nPropertyID*/) const
{
    return QString();
}

void CEffectRecord::encodeObject(platform::ArchiveWriter& coder) const
{
    coder.encodeObject(className(),
                       [this](platform::ArchiveWriter& body) { encodeWithCoder(body); });
}

void CEffectRecord::encodeObject(platform::ArchiveWriter& coder, const QString& key) const
{
    coder.encodeObject(
        className(), [this](platform::ArchiveWriter& body) { encodeWithCoder(body); }, key);
}

std::unique_ptr<QUBMacCMBitmap> CEffectRecord::loadRecordPicture(const QString& path, bool bExport)
{
    if (path.isEmpty())
        return nullptr;
    std::unique_ptr<QUBMacCMBitmap> picture;
    if (bExport) {
        // The password needs a named string because c_str() points into it and must stay valid
        // during the call.
        const std::string password = g_CommonInterface.GetQUCPassword();
        picture = QUBMacCMBitmap::fromFile(path, password.c_str());
    } else {
        picture = g_ExportDetails.GetBitmap(path);
    }
    // A picture object that holds nothing counts as a failed load, so callers need to test only
    // the pointer.
    if (picture && picture->isNull())
        return nullptr;
    return picture;
}

std::unique_ptr<QUBMacCMBitmap> CEffectRecord::newRGBABitmap(long width, long height)
{
    if (width < 1 || height < 1)
        return nullptr;
    // 8 bits by 4 samples make 32 bits a pixel, and 4 * width leaves no row padding: width 10
    // gives rows of 40 bytes.
    return QUBMacCMBitmap::initWithBitmapDataPlanes(
        nullptr, width, height, 8, 4, true, QUBMacCMBitmap::ColorSpace::DeviceRGB, 4 * width, 32);
}

std::unique_ptr<QUBMacCMBitmap> CEffectRecord::createRGBABitmap(long width, long height)
{
    return QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true, 4 * width, 32);
}

std::optional<platform::Color> CEffectRecord::preferenceColor(const QString& key)
{
    const auto controller = AppServices::controller();
    const IAppInfo* settings = controller ? controller->appInfo() : nullptr;
    if (!settings)
        return std::nullopt;
    const QVariant value = settings->getPrefrenceInfo(key);
    // The types are compared exactly, so a string naming a colour is not converted; an invalid
    // QVariant matches none of the three and ends in nullopt.
    if (value.metaType() == QMetaType::fromType<QColor>()) {
        const QColor c = value.value<QColor>();
        return platform::Color(float(c.redF()), float(c.greenF()), float(c.blueF()),
                               float(c.alphaF()));
    }
    if (value.metaType() == QMetaType::fromType<platform::Color>())
        return value.value<platform::Color>();
    if (value.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    const QVariantList list = value.toList();
    if (list.size() != 4)
        return std::nullopt;
    float components[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        components[i] = list[i].toFloat(&ok);
        // One entry that is not a number rejects the whole list, so no partly filled colour gets
        // out.
        if (!ok)
            return std::nullopt;
    }
    return platform::Color(components[0], components[1], components[2], components[3]);
}
