// Fuzz target: the configuration update package. The input is what follows the marker (the
// target puts the filler and the marker in front). A refused package changes nothing beside the
// programs or in the profile, and no package writes anything outside the folder of the programs.
#include "designer/Support.h"

#include "platform/CProfileStore.h"
#include "settings/CConfigUpdatePackage.h"

#include "platform/PreferencesStore.h"

namespace {

// The folder of the programs as installed: configuration, icons, bar codes and a loose file.
void makeBundle(const QString& bundle)
{
    for (const char* folder : {"/config_files/FormatIcon", "/config_files/CoverTypeIcon",
                               "/config_files/CoverStyleIcon", "/BarCode"})
        QDir().mkpath(bundle + QLatin1String(folder));
    jorvfuzz::writeFile(bundle + QStringLiteral("/config_files/AlbumConfig.xml"), "old config");
    jorvfuzz::writeFile(bundle + QStringLiteral("/config_files/FormatIcon/old.png"), "old icon");
    jorvfuzz::writeFile(bundle + QStringLiteral("/BarCode/old.png"), "old bar code");
    jorvfuzz::writeFile(bundle + QStringLiteral("/General1.xml"), "old general");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u << 20)
        return -1;
    const QString root = jorvfuzz::freshFolder(QStringLiteral("config"));
    const QString bundle = root + QStringLiteral("/bin");
    const QString preferences = root + QStringLiteral("/prefs");
    makeBundle(bundle);
    QDir().mkpath(preferences);
    // Build 5 is installed: older packages are refused.
    const QString profileFile = preferences + QStringLiteral("/com.Jorv.json");
    jorvfuzz::writeFile(profileFile,
                        R"({"JORVMAC": [{"_name": "Preferences", "BuildVersionNumber": 5}]})");
    const QString package = root + QStringLiteral("/update.pkg");
    QByteArray bytes(qsizetype(CConfigUpdatePackage::kMarkerOffset), 'Z');
    bytes += QByteArray("\x01\x00", 2)
        + QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    jorvfuzz::writeFile(package, bytes);

    const QMap<QString, QByteArray> before = jorvfuzz::treeOf(bundle);
    const QByteArray profileBefore = jorvfuzz::readFile(profileFile);
    platform::PreferencesStore store(preferences);
    CProfileStore profile(store);
    const bool installed = CConfigUpdatePackage(profile, bundle).readJorvUpdateExe(package);
    if (!installed) {
        jorvfuzz::require(jorvfuzz::treeOf(bundle) == before,
                          "a refused package changes nothing beside the programs");
        jorvfuzz::require(jorvfuzz::readFile(profileFile) == profileBefore,
                          "a refused package leaves the profile");
    }
    const QStringList outside = QDir(root).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    jorvfuzz::require(outside == QStringList({"bin", "prefs", "update.pkg"}),
                      "nothing is written outside the programs");
    const QStringList kept
        = QDir(preferences).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    jorvfuzz::require(kept == QStringList({"com.Jorv.json"}),
                      "the profile folder holds the profile only");
    return 0;
}
