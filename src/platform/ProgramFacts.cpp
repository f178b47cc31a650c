// The programs of the family and their outside tools.
#include "platform/ProgramFacts.h"

#include "platform/Fs.h"

#include <array>

namespace platform {
namespace {

struct Row {
    const char* bundleName;
    const char* executable;
    const char* identifier;
};

constexpr const char* kVersion = "1.0";

constexpr std::array<Row, 12> kPrograms{{
    {"Jorv Designer.app", "JorvDesigner", "com.Jorv.Qubalo"},
    {"Jorv Editor.app", "JorvEditor", "com.Jorv.Editor"},
    {"Jorv Enhancement.app", "JorvEnhancement", "com.Jorv.Enhancement"},
    {"Jorv Viewer.app", "JorvViewer", "com.Jorv.Viewer"},
    {"Jorv Reporter.app", "JorvReporter", "com.Jorv.Reporter"},
    {"Jorv FTP.app", "JorvFTP", "com.Jorv.FTP"},
    {"Jorv Contactsheet.app", "JorvContactsheet", "com.Jorv.Contactsheet"},
    {"Jorv Converter.app", "JorvConverter", "com.Jorv.Converter"},
    {"Jorv Mailer.app", "JorvMailer", "com.Jorv.Mailer"},
    // The names by which the viewer starts the same outside tools.
    {"XOL FTP.app", "JorvFTP", "com.Jorv.FTP"},
    {"XOL Mailer.app", "JorvMailer", "com.Jorv.Mailer"},
    {"XOL Converter.app", "JorvConverter", "com.Jorv.Converter"},
}};

ProgramFacts factsOf(const Row& row)
{
    ProgramFacts facts;
    facts.bundleName = QString::fromLatin1(row.bundleName);
    facts.executable = QString::fromLatin1(row.executable);
    facts.bundleIdentifier = QString::fromLatin1(row.identifier);
    facts.version = QString::fromLatin1(kVersion);
    facts.multipleInstancesProhibited = true;
    return facts;
}

} // namespace

std::optional<ProgramFacts> ProgramFacts::forBundle(const QString& bundleName)
{
    for (const Row& row : kPrograms) {
        if (bundleName == QLatin1String(row.bundleName))
            return factsOf(row);
    }
    return std::nullopt;
}

std::optional<ProgramFacts> ProgramFacts::forIdentifier(const QString& bundleIdentifier)
{
    for (const Row& row : kPrograms) {
        if (bundleIdentifier == QLatin1String(row.identifier))
            return factsOf(row);
    }
    return std::nullopt;
}

QString ProgramFacts::executablePath() const
{
    return Fs::programsFolder() + QLatin1Char('/') + executable;
}

QString ProgramFacts::displayName() const
{
    return bundleName.endsWith(QLatin1String(".app")) ? bundleName.chopped(4) : bundleName;
}

} // namespace platform
