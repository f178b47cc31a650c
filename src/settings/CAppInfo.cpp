// The settings object: its groups and records, the settings archive, the profile flags.
#include "settings/CAppInfo.h"

#include "settings/ArchiveValues.h"
#include "settings/SettingsLog.h"

#include "platform/ArchiveObject.h"
#include "platform/Fs.h"

#include <QFile>

#include <array>

namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;

// Archive files above this size are not settings files.
constexpr qint64 kMaxSettingsFileSize = 64 * 1024 * 1024;

struct DefaultColor {
    const char* key;
    platform::Color color;
};

// Seeded into the preference dictionary when missing.
constexpr std::array<DefaultColor, 6> kDefaultColors = {{
    {"DefaultInsideOutlineColor", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"DefaultCenterOutlineColor", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"DefaultOutsideOutlineColor", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"DefaultColorInnerGlow", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"DefaultColorOuterGlow", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"DefaultColorForShadow", {0.0f, 0.0f, 0.0f, 1.0f}},
}};

// Takes the next object into field when it is of Record's class; anything else is passed over
// and leaves the field as it was.
template <class Record>
bool takeObject(ArchiveReader& root, Record& field)
{
    // Kind and class are checked before reading, so a foreign value is never decoded into field.
    if (root.nextKind() == platform::ArchiveKind::Object
        && root.nextClassName() == QString::fromLatin1(Record::kClassName))
        return platform::decodeArchivedObject(root, field);
    // The entries are known by position alone, so a value that does not fit must still be passed
    // over. With a null in the photos' place, the photos keep their defaults and the brushes still
    // read their own entry.
    settings::archive::skipValue(root);
    return false;
}

// The page-size group decodes itself into a new object.
bool takePageSizes(ArchiveReader& root, CAlbumPgInfoGrp& field)
{
    // The same check as in takeObject, kept apart because this initWithCoder makes a new object
    // instead of filling one.
    if (root.nextKind() != platform::ArchiveKind::Object
        || root.nextClassName() != QString::fromLatin1(CAlbumPgInfoGrp::kClassName)) {
        settings::archive::skipValue(root);
        return false;
    }
    std::unique_ptr<CAlbumPgInfoGrp> decoded;
    root.decodeObject(QString::fromLatin1(CAlbumPgInfoGrp::kClassName),
                      [&decoded](ArchiveReader& body) {
                          decoded = CAlbumPgInfoGrp::initWithCoder(body);
                          // A null result tells the coder that the object could not be read.
                          return decoded != nullptr;
                      });
    // The field is replaced only by a complete group; until here it has not been touched.
    if (!decoded || !root.ok())
        return false;
    field = std::move(*decoded);
    return true;
}

bool takeDictionary(ArchiveReader& root, QVariantMap& field)
{
    // On failure the field is unchanged, and a value of another kind is still waiting to be
    // skipped.
    if (settings::archive::decodeVariantMap(root, field))
        return true;
    settings::archive::skipValue(root);
    return false;
}

// A profile flag changes only for the values 0 and 1.
void takeFlag(char& flag, int profileValue)
{
    // So 0 and 1 are stored, while 2 or -1 leaves the flag as it was.
    if (profileValue == 0 || profileValue == 1)
        flag = char(profileValue);
}

} // namespace

CAppInfo::CAppInfo()
{
    // The group gets the addresses of this object's two flags, so they must be handed over again
    // whenever the group is replaced, as takeArchivedObjects does.
    m_AlbumPgsGrp.setIsChanged(&m_blIsChanged, &m_blIsBackedUp);
}

CAppInfo::~CAppInfo() = default;

// Made on the first call and kept until the program ends.
CAppInfo& CAppInfo::sharedAppInfo()
{
    static CAppInfo instance;
    return instance;
}

// Empty when there is no configuration folder; reading then finds no file and the defaults stay.
QString CAppInfo::settingsFilePath()
{
    const QString folder = platform::Fs::userConfigFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/settings.cfg");
}

// Maps a kind to the group kept here; cliparts are in the brush group and masks in the alpha
// shapes. The pointer stays owned by this object, and an unknown kind gives null.
CCategoryInfoGrp* CAppInfo::getCategoryGrp(int kind)
{
    switch (kind) {
    case kBackgrounds: return &m_BgCatGrp;
    case kPhotos: return &m_PhotosCatGrp;
    case kCliparts: return &m_BrushesCatGrp;
    case kTextures: return &m_TextureCatGrp;
    case kMasks: return &m_AlphaShapesCatGrp;
    case kFrames: return &m_FramesCatGrp;
    case kProjects: return &m_PrjsCatGrp;
    case kSlideShows: return &m_SlideShowCatGrp;
    default: return nullptr;
    }
}

// Copies the whole record, a missing outline colour included, where setOutlineColor would refuse
// to fill an empty one. Null changes nothing.
void CAppInfo::setLastPrjInfo(const CAlbmPrjInfo* info)
{
    if (!info)
        return;
    m_LastPrjInfo.m_blIsPanaromic = info->m_blIsPanaromic;
    m_LastPrjInfo.m_blFirstPgPos = info->m_blFirstPgPos;
    m_LastPrjInfo.m_clrOutline = info->m_clrOutline;
    m_LastPrjInfo.m_nOutlineSize = info->m_nOutlineSize;
    m_LastPrjInfo.m_szProjPath = info->m_szProjPath;
    m_LastPrjInfo.m_blIsBorder = info->m_blIsBorder;
    m_LastPrjInfo.m_szProjName = info->m_szProjName;
}

// A key that is not there gives an invalid variant, so callers can tell it from a stored 0.
QVariant CAppInfo::getPrefrenceInfo(const QString& key) const
{
    return m_MapPreferenceInfo.value(key);
}

// Replaces an existing value under the key. A value of a type encodeValue does not know works
// until the settings are saved, and is then left out of the file.
void CAppInfo::setPrefrenceInfo(const QString& key, const QVariant& value)
{
    m_MapPreferenceInfo.insert(key, value);
}

void CAppInfo::setPrefrenceInfo(const QString& key, int val)
{
    m_MapPreferenceInfo.insert(key, QVariant(val));
}

QVariant CAppInfo::getLastSelInfo(const QString& key) const
{
    return m_MapLastSelInfo.value(key);
}

void CAppInfo::setLastSelInfo(const QString& key, const QVariant& value)
{
    m_MapLastSelInfo.insert(key, value);
}

void CAppInfo::setLastSelInfo(const QString& key, int value)
{
    m_MapLastSelInfo.insert(key, QVariant(value));
}

// Writes fourteen entries without keys into one array. Their order is the file format:
// takeArchivedObjects reads them in exactly this order, so inserting or moving an entry here must
// be matched there and shifts everything after it for files already saved.
QByteArray CAppInfo::archiveSettings() const
{
    ArchiveWriter coder;
    coder.encodeArray([this](ArchiveWriter& root) {
        settings::archive::encodeVariantMap(root, m_MapPreferenceInfo);
        platform::encodeArchivedObject(root, m_PhotosCatGrp);
        platform::encodeArchivedObject(root, m_BrushesCatGrp);
        platform::encodeArchivedObject(root, m_FramesCatGrp);
        platform::encodeArchivedObject(root, m_AlphaShapesCatGrp);
        platform::encodeArchivedObject(root, m_BgCatGrp);
        platform::encodeArchivedObject(root, m_TextureCatGrp);
        platform::encodeArchivedObject(root, m_AlbumPgsGrp);
        platform::encodeArchivedObject(root, m_LastPrjInfo);
        platform::encodeArchivedObject(root, m_PrjsCatGrp);
        platform::encodeArchivedObject(root, m_LastTextInfo);
        settings::archive::encodeVariantMap(root, m_MapLastSelInfo);
        platform::encodeArchivedObject(root, m_SlideShowCatGrp);
        platform::encodeArchivedObject(root, m_LastTextBlockInfo);
    });
    // An empty result stands for failure; writeAppSettings relies on it.
    return coder.ok() ? coder.data() : QByteArray();
}

void CAppInfo::takeArchivedObjects(ArchiveReader& root)
{
    // In archive order; each group is validated once taken (the slide shows after the last
    // object), but for the photos: a photo category is the user's own folder, moved or renamed
    // when it is gone, and the gallery lists it as missing so that the user can give it its
    // folder again.
    takeDictionary(root, m_MapPreferenceInfo);
    takeObject(root, m_PhotosCatGrp);
    // The order of this list is the archive order, not a free choice. Only a group that was really
    // taken is validated.
    for (CCategoryInfoGrp* group :
         {&m_BrushesCatGrp, &m_FramesCatGrp, &m_AlphaShapesCatGrp, &m_BgCatGrp, &m_TextureCatGrp}) {
        if (takeObject(root, *group))
            group->validateCategory();
    }
    takePageSizes(root, m_AlbumPgsGrp);
    // The group moved in was decoded on its own and never given these addresses.
    m_AlbumPgsGrp.setIsChanged(&m_blIsChanged, &m_blIsBackedUp);
    takeObject(root, m_LastPrjInfo);
    // The text records and selections after this still have to be read, whether or not the
    // projects were taken.
    if (takeObject(root, m_PrjsCatGrp))
        m_PrjsCatGrp.validateCategory();
    takeObject(root, m_LastTextInfo);
    takeDictionary(root, m_MapLastSelInfo);
    const bool slideShowsTaken = takeObject(root, m_SlideShowCatGrp);
    takeObject(root, m_LastTextBlockInfo);
    if (slideShowsTaken)
        m_SlideShowCatGrp.validateCategory();
}

// True when the archive held any entries, even if it broke off later: what was read until then
// stays and the rest keeps its defaults.
bool CAppInfo::unarchiveSettings(const QByteArray& archive)
{
    ArchiveReader coder(archive);
    if (!coder.ok() || coder.nextKind() != platform::ArchiveKind::Array) {
        // An empty archive is refused without a warning; only bytes that cannot be used are worth
        // one.
        if (!archive.isEmpty())
            qCWarning(lcSettings) << "Settings archive unusable:" << coder.errorString();
        return false;
    }
    bool taken = false;
    coder.decodeArray([this, &taken](ArchiveReader& root) {
        // An empty array is well formed but brings nothing, so it counts as not taken.
        if (root.count() == 0)
            return true;
        // Set before the entries are read, so damage further on does not turn the result to false.
        taken = true;
        takeArchivedObjects(root);
        return true;
    });
    if (!coder.ok())
        qCWarning(lcSettings) << "Settings archive damaged; the rest keeps its defaults:"
                              << coder.errorString();
    return taken;
}

bool CAppInfo::readAppSettings()
{
    return readAppSettings(settingsFilePath());
}

bool CAppInfo::readAppSettings(const QString& path)
{
    bool taken = false;
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never loaded into memory. Such a
    // file, like one that cannot be opened, leaves the defaults.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxSettingsFileSize)
        taken = unarchiveSettings(file.readAll());
    // Runs with or without a file, and after the archive: the default colours are added only for
    // keys the archive did not bring.
    readProfileFlags();
    return taken;
}

void CAppInfo::readProfileFlags()
{
    // The shared pointer keeps the controller alive while its profile is read. Without a
    // controller the flags and colours stay as they are.
    const std::shared_ptr<IAppController> delegate = AppServices::controller();
    if (!delegate)
        return;
    const QString section = QStringLiteral("Preferences");
    takeFlag(m_LastRuler.blGridOnOff,
             delegate->getProfileInt(section, QStringLiteral("Grid On/Off"), 1));
    takeFlag(blGridShow, delegate->getProfileInt(section, QStringLiteral("Grid Show/Hide"), 1));
    takeFlag(m_LastRuler.m_bCutCurrentPos,
             delegate->getProfileInt(section, QStringLiteral("Current Cursor Position"), 0));
    takeFlag(blSnapToGrid, delegate->getProfileInt(section, QStringLiteral("Snap To Grid"), 1));

    IAppInfo* settings = delegate->appInfo();
    // The flags above are already taken at this point; only the colours need the settings
    // interface.
    if (!settings)
        return;
    for (const DefaultColor& entry : kDefaultColors) {
        const QString key = QString::fromLatin1(entry.key);
        // A colour the user chose before is kept. The variant holds a platform::Color, which
        // encodeValue writes as a colour.
        if (!m_MapPreferenceInfo.contains(key))
            settings->setPrefrenceInfo(key, QVariant::fromValue(entry.color));
    }
}

bool CAppInfo::writeAppSettings() const
{
    return writeAppSettings(settingsFilePath());
}

bool CAppInfo::writeAppSettings(const QString& path) const
{
    const QByteArray archive = archiveSettings();
    // Even default settings give an array of entries, so empty bytes mean that archiving failed.
    // Returning here leaves the file already on disk alone.
    if (archive.isEmpty()) {
        qCWarning(lcSettings) << "Settings could not be archived";
        return false;
    }
    return platform::Fs::writeFileAtomically(path, archive, platform::FileAccess::Private);
}
