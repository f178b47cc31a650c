// Fuzz target: the profile store over the preferences file of the domain "com.Jorv". Reads answer
// without harm; a write that succeeds reads back and leaves every other section as it was; a
// write that is refused leaves the file as it was.
#include "designer/Support.h"

#include "platform/CProfileStore.h"

#include "platform/PreferencesStore.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

bool isSectionNamed(const QJsonValue& value, const QString& name)
{
    return value.isObject()
        && value.toObject()
               .value(QLatin1String(CProfileStore::kNameKey))
               .toString()
               .compare(name, Qt::CaseInsensitive)
        == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u << 20)
        return -1;
    const QString folder = jorvfuzz::freshFolder(QStringLiteral("profile"));
    const QString file = folder + QStringLiteral("/com.Jorv.json");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    jorvfuzz::writeFile(file, bytes);
    // A store of its own for every input: its cache never outlives the file it was read from.
    platform::PreferencesStore store(folder);
    CProfileStore profile(store);
    const std::optional<QJsonArray> before = profile.sections();
    profile.getProfileInt(QStringLiteral("Preferences"), QStringLiteral("UndoLevel"), 10);
    profile.getProfileString(QStringLiteral("Preferences"), QStringLiteral("ConfigPath"),
                             QString());
    const QString section = QStringLiteral("Fuzz");
    if (!profile.writeProfileInt(section, QStringLiteral("Entry"), 47)) {
        jorvfuzz::require(jorvfuzz::readFile(file) == bytes,
                          "a refused write leaves the file as it was");
        return 0;
    }
    jorvfuzz::require(profile.getProfileInt(section, QStringLiteral("Entry"), 0) == 47,
                      "a written entry reads back");
    const std::optional<QJsonArray> after = profile.sections();
    jorvfuzz::require(after.has_value(), "a written profile holds sections");
    if (before) {
        jorvfuzz::require(after->size() >= before->size(), "a write removes no section");
        for (qsizetype i = 0; i < before->size(); ++i)
            if (!isSectionNamed(before->at(i), section))
                jorvfuzz::require(after->at(i) == before->at(i),
                                  "a write changes no other section");
    }
    return 0;
}
