// The programs of the family and their outside tools.
#include "platform/ProgramFacts.h"

#include "platform/Fs.h"

#include <array>

namespace platform {
namespace {

// Lookups scan one constant table of these rows from the top and turn the first match into a
// ProgramFacts value of its own; a name or identifier without a row gives nullopt.
struct Row {
    const char* bundleName;
    const char* executable;
    const char* identifier;
};

constexpr const char* kVersion = "1.0";

using N = ProgramNames;
// The last three rows repeat the executable and identifier of earlier ones under other bundle
// names, so row order decides which bundle an identifier finds. The count must equal the rows: a
// larger one would add rows of null pointers, which an empty name would match.
constexpr std::array<Row, 12> kPrograms{{
    {N::kDesigner, "JorvDesigner", "com.Jorv.Qubalo"},
    {N::kEditor, "JorvEditor", "com.Jorv.Editor"},
    {N::kEnhancement, "JorvEnhancement", "com.Jorv.Enhancement"},
    {N::kViewer, "JorvViewer", "com.Jorv.Viewer"},
    {N::kReporter, "JorvReporter", "com.Jorv.Reporter"},
    {N::kFtp, "JorvFTP", "com.Jorv.FTP"},
    {N::kContactsheet, "JorvContactsheet", "com.Jorv.Contactsheet"},
    {N::kConverter, "JorvConverter", "com.Jorv.Converter"},
    {N::kMailer, "JorvMailer", "com.Jorv.Mailer"},
    {N::kViewerFtp, "JorvFTP", "com.Jorv.FTP"},
    {N::kViewerMailer, "JorvMailer", "com.Jorv.Mailer"},
    {N::kViewerConverter, "JorvConverter", "com.Jorv.Converter"},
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
    // The first match wins: "com.Jorv.FTP" gives the kFtp row, never kViewerFtp.
    for (const Row& row : kPrograms) {
        if (bundleIdentifier == QLatin1String(row.identifier))
            return factsOf(row);
    }
    return std::nullopt;
}

QString ProgramFacts::executablePath() const
{
    // Only joins the path; whether the file exists is not checked here.
    return Fs::programsFolder() + QLatin1Char('/') + executable;
}

QString ProgramFacts::displayName() const
{
    // The 4 is the length of ".app": "Name.app" gives "Name". The test is case-sensitive, so
    // "Name.APP" stays whole.
    return bundleName.endsWith(QLatin1String(".app")) ? bundleName.chopped(4) : bundleName;
}

} // namespace platform
