// The viewer's preference and quit question.
#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/PreferencesStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QStandardPaths>

namespace viewer {
namespace {

// Remembers the viewer's folder between runs and asks before quitting. The folder is held in
// m_strFullPath, mirrored in the text field, and stored as one entry of a dictionary in the
// preferences. What is read back passes through storedFolder, and defaultFolder steps in when that
// yields nothing. Writes go through the store's update callback, which builds on the dictionary
// found there and so keeps its other entries.
QString key(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

QUBMac_Vr_AppDelegate::QUBMac_Vr_AppDelegate(QObject* parent)
    : QObject(parent)
{
}

void QUBMac_Vr_AppDelegate::setFilePathField(QLineEdit* field)
{
    txtFilePath = field;
    if (field) {
        // Shows a path that was set before the field was handed over; setFullPath serves the
        // opposite order.
        if (QFileInfo(m_strFullPath).isDir())
            field->setText(m_strFullPath);
    }
}

void QUBMac_Vr_AppDelegate::setFullPath(const QString& path)
{
    m_strFullPath = path;
    // The field never names a folder other than the one held: one that is no folder (gone, say)
    // leaves it empty.
    if (txtFilePath)
        txtFilePath->setText(QFileInfo(path).isDir() ? path : QString());
}

QString QUBMac_Vr_AppDelegate::defaultFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system can name a pictures folder that doesn't exist, so it is checked before use.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return QDir::cleanPath(pictures);
    return platform::Places::path(platform::Place::Photos);
}

std::optional<QString> QUBMac_Vr_AppDelegate::storedFolder(const QJsonValue& dictionary)
{
    // toObject gives an empty object for a value of another type, so such a value ends at the
    // string test below.
    const QJsonValue value = dictionary.toObject().value(key(kLastSelectedPath));
    if (!value.isString())
        return std::nullopt;
    QString path = value.toString();
    // A relative path would depend on the working directory of the current run.
    if (!QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return std::nullopt;
    // Cleaned before the volume test, which relies on single slashes to find where the volume's
    // name ends.
    path = QDir::cleanPath(path);
    const QString volumes = QStringLiteral("/Volumes/");
    // When a path on a volume is gone, the volume part is dropped: "/Volumes/Disk/Photos" becomes
    // "/Photos", and "/Volumes/Disk" alone becomes "/".
    if (path.startsWith(volumes) && !QFileInfo::exists(path)) {
        const qsizetype after = path.indexOf(QLatin1Char('/'), volumes.size());
        path = after < 0 ? QStringLiteral("/") : path.mid(after);
    }
    // Only an existing file is refused. A missing folder is still returned, and setFullPath then
    // holds it but leaves the field empty.
    if (QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

void QUBMac_Vr_AppDelegate::getCurrentPreferences()
{
    platform::PreferencesStore& store = platform::PreferencesStore::shared();
    std::optional<QJsonValue> stored = store.copyValue(key(kDomain), key(kKey));
    if (!stored) {
        // With nothing stored, the default is written first and then read back like any stored
        // value. Should the second read find nothing either, the default folder is used directly
        // below.
        setChangedPreferences();
        stored = store.copyValue(key(kDomain), key(kKey));
    }
    const std::optional<QString> folder = stored ? storedFolder(*stored) : std::nullopt;
    setFullPath(folder ? *folder : defaultFolder());
}

std::optional<QString> QUBMac_Vr_AppDelegate::storedFullPath()
{
    const std::optional<QJsonValue> stored = platform::PreferencesStore::shared().copyValue(
        key(kDomain), key(kKey));
    return stored ? storedFolder(*stored) : std::nullopt;
}

void QUBMac_Vr_AppDelegate::storeFullPath()
{
    if (m_strFullPath.isEmpty())
        return;
    platform::PreferencesStore::shared().update(
        key(kDomain), key(kKey), [this](const std::optional<QJsonValue>& current) {
            // Starts from the stored dictionary so that its other keys survive; a stored value
            // that is no object is replaced by a new dictionary.
            QJsonObject dictionary = current ? current->toObject() : QJsonObject();
            dictionary.insert(key(kLastSelectedPath), m_strFullPath);
            return std::optional<QJsonValue>(dictionary);
        });
}

void QUBMac_Vr_AppDelegate::setChangedPreferences()
{
    platform::PreferencesStore& store = platform::PreferencesStore::shared();
    QString shown;
    store.update(key(kDomain), key(kKey),
                 [&](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
                     if (current && current->isObject()) {
                         QJsonObject dictionary = current->toObject();
                         if (m_strFullPath.isEmpty())
                             return std::nullopt;
                         dictionary.insert(key(kLastSelectedPath), m_strFullPath);
                         return dictionary;
                     }
                     // Reached when nothing, or something other than a dictionary, is stored.
                     // Setting shown also tells the code after the update that the field must
                     // change; it stays empty on the other branch.
                     shown = defaultFolder();
                     return QJsonObject{{key(kLastSelectedPath), shown}};
                 });
    if (!shown.isEmpty() && txtFilePath)
        txtFilePath->setText(shown);
}

bool QUBMac_Vr_AppDelegate::applicationShouldTerminate()
{
    // Any answer other than the default button counts as a refusal to quit.
    return platform::Alert::question(QStringLiteral("IDS_JORV_VIEWER"),
                                     QStringLiteral("IDS_BTN_CLOSE"))
               .run()
        == platform::Alert::DefaultReturn;
}

} // namespace viewer
