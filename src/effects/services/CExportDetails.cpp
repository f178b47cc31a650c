// The working-bitmap cache: lookup, making and recording of the reduced DVF copies.
#include "effects/services/CExportDetails.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "effects/services/CCommonInterface.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/Fs.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

const QString kPreferences = QStringLiteral("Preferences");
const QString kWorkingBitmapSize = QStringLiteral("WorkingBitmapSize");
const QString kCounterSection = QStringLiteral("WorkingBitmapFileName");
const QString kCounterEntry = QStringLiteral("LastWorkingBitmapNo");

// The picture was modified after its copy, compared at whole seconds in UTC (links followed).
bool modifiedAfter(const QString& picture, const QString& copy)
{
    const auto pictureTime = platform::Fs::modificationTime(picture);
    const auto copyTime = platform::Fs::modificationTime(copy);
    return pictureTime && copyTime
        && pictureTime->toSecsSinceEpoch() > copyTime->toSecsSinceEpoch();
}

// "<configuration folder>/Temp", made private to the user; empty when that is not possible.
QString temporaryFolder()
{
    const QString config = AppServices::getConfigurationFolder();
    if (config.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(config + QStringLiteral("/Temp"));
    return platform::Fs::makePrivateFolder(folder) ? folder : QString();
}

// Side of a copy: trunc(side x scale) in single precision, at least 1.
long reducedSide(long side, float scale)
{
    return std::max(1L, long(std::trunc(float(side) * scale)));
}

} // namespace

// After the constants above, which its constructor reads.
CExportDetails g_ExportDetails;

CExportDetails::CExportDetails()
{
    SetWorkingImageSize();
}

CExportDetails::~CExportDetails() = default;

int CExportDetails::factorFromPreferences()
{
    const int factor = AppServices::getProfileInt(kPreferences, kWorkingBitmapSize, 3);
    return factor > 0 ? factor : 3;
}

void CExportDetails::SetWorkingImageSize()
{
    const int factor = factorFromPreferences();
    const std::lock_guard lock(m_mutex);
    m_nFactor = factor;
    m_fScale = float(1.0 / double(factor));
}

std::unique_ptr<QUBMacCMBitmap> CExportDetails::GetBitmap(const QString& path)
{
    WorkingBitmap recorded;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_dictWorkingBitmaps.constFind(path);
        if (it != m_dictWorkingBitmaps.constEnd())
            recorded = it.value();
    }
    if (!recorded.file.isEmpty() && platform::Fs::isRegularFile(recorded.file)
        && !modifiedAfter(path, recorded.file)) {
        // DVF copies carry no key; the password is the one every bridge load of the designer
        // passes.
        const std::string password = g_CommonInterface.GetQUCPassword();
        if (auto copy = QUBMacCMBitmap::fromFile(recorded.file, password.c_str()))
            return copy;
    }
    return MakeWorkingBitmap(path);
}

bool CExportDetails::GetBitmap(std::unique_ptr<QUBMacCMBitmap>& bitmap, const QString& path)
{
    bitmap.reset();
    bitmap = GetBitmap(path);
    return bitmap != nullptr;
}

std::unique_ptr<QUBMacCMBitmap> CExportDetails::MakeWorkingBitmap(const QString& path)
{
    const QString folder = temporaryFolder();
    const QString picture = AppServices::browseImageFile(path, 2, platform::Size{},
                                                         QStringLiteral("Qubalo"), true);
    int factor = 3;
    float scale = 1.0f / 3.0f;
    {
        const std::lock_guard lock(m_mutex);
        factor = m_nFactor;
        scale = m_fScale;
    }
    // JPEG pictures are sampled while they are decoded, without holding the whole picture;
    // the others (and a JPEG that does not decode that way) are loaded whole and reduced.
    auto copy = QUBMacCMBitmap::sampledFromFile(picture, [scale](long width, long height) {
        return std::pair{reducedSide(width, scale), reducedSide(height, scale)};
    });
    if (!copy) {
        const std::string password = g_CommonInterface.GetQUCPassword();
        const auto full = QUBMacCMBitmap::fromFile(picture, password.c_str());
        if (!full)
            return nullptr;
        copy = g_CommonInterface.GetThumbnailImage(reducedSide(full->pixelsWide(), scale),
                                                   reducedSide(full->pixelsHigh(), scale),
                                                   full.get());
        if (!copy)
            return nullptr;
    }

    int number = 0;
    {
        // The number is taken before the load of another thread can take it too; a number whose
        // copy fails is simply skipped.
        const std::lock_guard lock(m_mutex);
        const int stored = AppServices::getProfileInt(kCounterSection, kCounterEntry, 0);
        const int last = std::max({stored, m_nLastIssued, 0});
        number = last == INT_MAX ? 1 : last + 1;
        m_nLastIssued = number;
    }
    if (folder.isEmpty())
        return copy;

    const QString file = folder + QLatin1Char('/') + QString::number(number)
        + QStringLiteral(".dvf");
    if (copy->saveImageToFile(file, QStringLiteral("image/dvf"), 100, false)) {
        const std::lock_guard lock(m_mutex);
        // Keyed by the path that was loaded, which later lookups use.
        m_dictWorkingBitmaps.insert(picture, WorkingBitmap{file, factor});
        // Another thread may have stored a higher number meanwhile.
        if (number > AppServices::getProfileInt(kCounterSection, kCounterEntry, 0))
            AppServices::writeProfileInt(kCounterSection, kCounterEntry, number);
    }
    return copy;
}

void CExportDetails::RemoveWorkingBitmapEntries(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_dictWorkingBitmaps.find(path);
    if (it != m_dictWorkingBitmaps.end() && QFile::remove(it.value().file))
        m_dictWorkingBitmaps.erase(it);
}

void CExportDetails::RemoveWorkingBitmapEntries(const CPaintObj* object)
{
    const auto objects = PageServices::pageObjects();
    if (!object || !objects)
        return;
    if (const std::optional<QString> photo = objects->getPhotoFileName(*object))
        RemoveWorkingBitmapEntries(*photo);
}

bool CExportDetails::DeleteFileFromTempFolder(const QString& /*path*/)
{
    return true;
}

int CExportDetails::GetWorkingBitmapFactor(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_dictWorkingBitmaps.constFind(path);
    return it != m_dictWorkingBitmaps.constEnd() ? it.value().factor : m_nFactor;
}

int CExportDetails::GetWorkingBitmapFactor() const
{
    const std::lock_guard lock(m_mutex);
    return m_nFactor;
}

QString CExportDetails::GetWorkingBitmapPath(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_dictWorkingBitmaps.constFind(path);
    return it != m_dictWorkingBitmaps.constEnd() ? it.value().file : QString();
}
