// Moves the albums of an old "Projects" folder beside the programs into the per-user one, once,
// when the user agrees.
#include "settings/ProjectsFolderMove.h"

#include "platform/CProfileStore.h"
#include "settings/SettingsLog.h"

#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// Offers once to move the entries of an old folder into a new one and then adjusts the stored
// paths. offer() checks the conditions, records that it asked and runs the question; on agreement
// moveEntries renames or copies entry by entry and sorts the names into moved, copied and left.
// That outcome decides whether repointProfile runs and whether the user is told what remains in
// the old folder.
const QString kPreferencesSection = QStringLiteral("Preferences");
const QString kOffered = QStringLiteral("OldProjectsOffered");

QStringList entriesOf(const QString& folder)
{
    // Without NoDotAndDotDot the list would hold "." and "..", and an empty folder would never
    // count as empty.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Copies source to target through a temporary name beside target, so that a failed copy leaves
// no half album under the album's name.
bool copyTree(const std::filesystem::path& source, const std::filesystem::path& target)
{
    // "Trip" is built as ".partial-Trip" in the same parent folder, so the final rename stays
    // within one file system. A remainder of an interrupted copy is removed first.
    const std::filesystem::path partial = target.parent_path()
        / (".partial-" + target.filename().string());
    std::error_code error;
    std::filesystem::remove_all(partial, error);
    const auto options = std::filesystem::copy_options::recursive
        | std::filesystem::copy_options::copy_symlinks;
    std::filesystem::copy(source, partial, options, error);
    if (!error)
        std::filesystem::rename(partial, target, error);
    if (error) {
        qCWarning(lcSettings) << "Cannot copy" << source.c_str() << ":"
                              << QString::fromStdString(error.message());
        std::error_code ignored;
        std::filesystem::remove_all(partial, ignored);
        return false;
    }
    return true;
}

} // namespace

ProjectsFolderMove::ProjectsFolderMove(CProfileStore& profile)
    : m_profile(profile)
{
}

ProjectsFolderMove::Outcome ProjectsFolderMove::moveEntries(const QString& from, const QString& to)
{
    Outcome outcome;
    // Without a target folder nothing is tried and all names are reported as left.
    if (!platform::Fs::makeFolder(to)) {
        outcome.left = entriesOf(from);
        return outcome;
    }
    for (const QString& name : entriesOf(from)) {
        const QString source = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        // Tested beforehand because rename() would silently replace an existing file. Links are
        // not followed, so a dangling link also counts as taken.
        if (platform::Fs::exists(target, platform::LinkMode::NoFollow)) {
            outcome.left << name;
            continue;
        }
        const QByteArray nativeSource = QFile::encodeName(source);
        const QByteArray nativeTarget = QFile::encodeName(target);
        // errno must be read directly after the failed rename. EXDEV means the folders are on
        // different file systems, where only a copy works; the source then stays in place, hence
        // the separate list.
        if (std::rename(nativeSource.constData(), nativeTarget.constData()) == 0)
            outcome.moved << name;
        else if (errno == EXDEV && copyTree(nativeSource.toStdString(), nativeTarget.toStdString()))
            outcome.copied << name;
        else
            outcome.left << name;
    }
    return outcome;
}

bool ProjectsFolderMove::offer(const QString& oldFolder, const QString& newFolder)
{
    // These cases return without setting the flag, so the offer can still be made on a later call.
    // canonicalPath() resolves links, which catches two spellings of one folder.
    if (m_profile.getProfileInt(kPreferencesSection, kOffered, 0) != 0
        || !platform::Fs::isFolder(oldFolder) || entriesOf(oldFolder).isEmpty()
        || QDir(oldFolder).canonicalPath() == QDir(newFolder).canonicalPath())
        return false;
    // Written before the question, so neither a refusal nor a crash during the move brings it up
    // again.
    m_profile.writeProfileInt(kPreferencesSection, kOffered, 1);

    if (platform::Alert::question(QStringLiteral("IDS_OLD_PROJECTS_TITLE"),
                                  QStringLiteral("IDS_OLD_PROJECTS_MOVE"), {oldFolder, newFolder})
            .run()
        != platform::Alert::DefaultReturn)
        return true;

    const Outcome outcome = moveEntries(oldFolder, newFolder);
    if (!outcome.moved.isEmpty() || !outcome.copied.isEmpty())
        repointProfile(oldFolder, newFolder);
    // Copied entries are listed along with those left, since their originals are still in the old
    // folder.
    if (!outcome.copied.isEmpty() || !outcome.left.isEmpty()) {
        platform::Alert::message(
            platform::AlertStyle::Warning, QStringLiteral("IDS_OLD_PROJECTS_TITLE"),
            QStringLiteral("IDS_OLD_PROJECTS_KEPT"),
            {newFolder, oldFolder, (outcome.copied + outcome.left).join(QStringLiteral(", "))})
            .run();
    }
    return true;
}

void ProjectsFolderMove::repointProfile(const QString& oldFolder, const QString& newFolder)
{
    const QString albumPath = QStringLiteral("Album Path");
    // Cleaning both sides lets "/a/Projects/" match "/a/Projects".
    if (QDir::cleanPath(m_profile.getProfileString(kPreferencesSection, albumPath, QString()))
        == QDir::cleanPath(oldFolder))
        m_profile.writeProfileString(kPreferencesSection, albumPath, newFolder);

    const QString dorvain = QStringLiteral("Dorvain");
    const QString recentEntry = QStringLiteral("RecentProjectFile");
    const QString recent = m_profile.getProfileString(dorvain, recentEntry, QString());
    // The trailing slash keeps "/a/Projects2/x" from matching "/a/Projects".
    const QString oldPrefix = QDir::cleanPath(oldFolder) + QLatin1Char('/');
    if (recent.startsWith(oldPrefix)) {
        const QString moved = newFolder + QLatin1Char('/') + recent.mid(oldPrefix.size());
        // An album that stayed behind does not exist at the new path, so its entry keeps the old
        // one.
        if (platform::Fs::exists(moved))
            m_profile.writeProfileString(dorvain, recentEntry, moved);
    }
}
