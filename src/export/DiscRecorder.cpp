/*
 * Drives the xorriso command-line tool to list drives, inspect media, and write a folder to a disc
 * or an image file. Queries run the tool and pass its text output to the parse functions, which
 * depend on nothing but that text. Writing builds one command list, runs it and turns the exit
 * status and messages into a ToolResult. Each run blocks the calling thread until the tool ends.
 * No state is kept between runs except the extra drives given at construction.
 */
#include "export/DiscRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace disc {

namespace {

QStringList linesOf(const QString& report)
{
    return report.split(QLatin1Char('\n'));
}

// The value after "<key>:" on the first line that begins with key.
QString field(const QString& report, const QString& key)
{
    for (const QString& line : linesOf(report)) {
        if (!line.startsWith(key))
            continue;
        // Only blanks may stand between key and colon, so a longer key with the same beginning is
        // passed over. "Media space  : 1000s" gives "1000s" for the key "Media space"; without a
        // match the result is empty.
        const qsizetype colon = line.indexOf(QLatin1Char(':'), key.size());
        if (colon >= 0 && line.mid(key.size(), colon - key.size()).trimmed().isEmpty())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

struct Run {
    // Stays -1 when the tool is missing, does not start or crashes, so such a run cannot pass for
    // exit code 0.
    int exitStatus = -1;
    QString output;
    QString errors;
};

Run runTool(const QStringList& arguments)
{
    Run run;
    const QString tool = DiscRecorder::toolPath();
    if (tool.isEmpty()) {
        run.errors = QStringLiteral("xorriso is not installed.");
        return run;
    }
    QProcess process;
    process.start(tool, arguments);
    // -1 waits without a time limit, because writing a disc can take far longer than the default
    // timeout.
    if (!process.waitForStarted() || !process.waitForFinished(-1)) {
        run.errors = process.errorString();
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

ToolResult resultOf(const Run& run)
{
    ToolResult result{run.exitStatus, {}};
    if (!result.ok())
        result.message = failureMessage(run.errors + QLatin1Char('\n') + run.output);
    return result;
}

// The commands that put folder on the output device as the disc's root.
QStringList writeCommands(const QString& outdev, const QString& folder)
{
    // The tool carries out its commands in order, so the failure rules come before the device is
    // opened: a problem of severity FAILURE or worse stops the run with exit value 32. Nothing is
    // written until the caller appends -commit, which leaves room for options such as the speed.
    return {QStringLiteral("-abort_on"),
            QStringLiteral("FAILURE"),
            QStringLiteral("-return_with"),
            QStringLiteral("FAILURE"),
            QStringLiteral("32"),
            QStringLiteral("-outdev"),
            outdev,
            QStringLiteral("-volid"),
            QString::fromLatin1(kVolumeName),
            QStringLiteral("-joliet"),
            QStringLiteral("on"),
            QStringLiteral("-map"),
            QDir(folder).absolutePath(),
            QStringLiteral("/")};
}

} // namespace

std::vector<Drive> parseDevices(const QString& report)
{
    // A line such as "0 -dev '/dev/sr0' rwrw-- : 'MAKER ' 'MODEL'" yields the address /dev/sr0 and
    // the name "MAKER MODEL". With both names blank the address serves as the name.
    static const QRegularExpression line(
        QStringLiteral(R"(-dev\s+'([^']*)'\s+\S+\s*:\s*'([^']*)'\s+'([^']*)')"));
    std::vector<Drive> drives;
    for (const QString& text : linesOf(report)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        const QString name = (match.captured(2).trimmed() + QLatin1Char(' ')
                              + match.captured(3).trimmed())
                                 .trimmed();
        drives.push_back({match.captured(1), name.isEmpty() ? match.captured(1) : name});
    }
    return drives;
}

DriveCapabilities parseProfiles(const QString& report)
{
    static const QRegularExpression profile(
        QStringLiteral(R"(^Profile\s*:\s*0x[0-9a-fA-F]+\s*\(([^)]*)\))"));
    DriveCapabilities caps;
    for (const QString& text : linesOf(report)) {
        const QRegularExpressionMatch match = profile.match(text.trimmed());
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1).trimmed();
        // Read-only profiles (CD-ROM, DVD-ROM, BD-ROM) do not make a writer.
        if (name.endsWith(QLatin1String("ROM")))
            continue;
        // Set for each profile not ending in ROM, so a drive with only BD-R can write while both
        // the CD and DVD flags stay unset.
        caps.canWrite = true;
        if (name.startsWith(QLatin1String("CD-")))
            caps.canWriteCD = true;
        else if (name.startsWith(QLatin1String("DVD")))
            caps.canWriteDVD = true;
    }
    return caps;
}

Medium parseMedium(const QString& report)
{
    Medium medium;
    const QString current = field(report, QStringLiteral("Media current"));
    // Without a disc the default Medium is returned and the remaining fields are not read.
    if (current.isEmpty() || current.startsWith(QLatin1String("is not present"))
        || current == QLatin1String("none"))
        return medium;
    medium.present = true;
    if (current.startsWith(QLatin1String("CD")))
        medium.mediumClass = QString::fromLatin1(kMediaClassCD);
    else if (current.startsWith(QLatin1String("DVD")))
        medium.mediumClass = QString::fromLatin1(kMediaClassDVD);
    else
        medium.mediumClass = current;
    medium.blank
        = field(report, QStringLiteral("Media status")).startsWith(QLatin1String("is blank"));
    const QString space = field(report, QStringLiteral("Media space"));
    // "1000s" gives 1000 blocks. A missing or unreadable value gives 0, as toLongLong does on
    // failure.
    medium.freeBlocks = space.left(space.indexOf(QLatin1Char('s'))).toLongLong();
    // Each matching line adds its number in kB/s, in report order and with duplicates: "Write
    // speed : 5540k" adds 5540.
    static const QRegularExpression speed(QStringLiteral(R"(^Write speed\s*:\s*(\d+)k)"));
    for (const QString& text : linesOf(report)) {
        const QRegularExpressionMatch match = speed.match(text);
        if (match.hasMatch())
            medium.burnSpeeds.push_back(match.captured(1).toInt());
    }
    return medium;
}

// Collects the lines marked FAILURE, SORRY or FATAL. If there are none it falls back to the last
// line that is not blank, and to an empty string when there is no text.
QString failureMessage(const QString& errors)
{
    QStringList failures;
    QString last;
    for (const QString& line : linesOf(errors)) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        last = text;
        if (text.contains(QLatin1String(": FAILURE :")) || text.contains(QLatin1String(": SORRY :"))
            || text.contains(QLatin1String(": FATAL :")))
            failures.append(text);
    }
    return failures.isEmpty() ? last : failures.join(QLatin1Char('\n'));
}

QStringList speedEntries(const Medium& medium)
{
    double oneTimes = 0;
    if (medium.mediumClass.compare(QLatin1String(kMediaClassCD), Qt::CaseInsensitive) == 0)
        oneTimes = kCD1x;
    else if (medium.mediumClass.compare(QLatin1String(kMediaClassDVD), Qt::CaseInsensitive) == 0)
        oneTimes = kDVD1x;
    QStringList entries;
    if (oneTimes == 0)
        return entries;
    for (const int speed : medium.burnSpeeds) {
        // Adding 0.5 before floor rounds to the nearest whole speed: a ratio of 3.96 becomes 4 and
        // is shown as "4x". Entries keep the order of burnSpeeds, so an index into one list fits
        // the other.
        const auto times = static_cast<unsigned>(std::floor(speed / oneTimes + 0.5));
        entries.append(QStringLiteral("%1x").arg(times));
    }
    return entries;
}

DiscRecorder::DiscRecorder(std::vector<Drive> extraDrives)
    : m_extraDrives(std::move(extraDrives))
{
}

QString DiscRecorder::toolPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("xorriso"));
}

std::vector<Drive> DiscRecorder::drives()
{
    std::vector<Drive> found;
    if (!toolPath().isEmpty())
        found = parseDevices(runTool({QStringLiteral("-devices")}).output);
    // The extra drives follow the detected ones and are listed even when the tool is not
    // installed.
    found.insert(found.end(), m_extraDrives.begin(), m_extraDrives.end());
    return found;
}

DriveCapabilities DiscRecorder::capabilities(const Drive& drive)
{
    // A file that stands in for a drive takes any data.
    if (drive.address.startsWith(QLatin1String("stdio:")))
        return {true, false, false};
    return parseProfiles(runTool({QStringLiteral("-outdev"), drive.address,
                                  QStringLiteral("-list_profiles"), QStringLiteral("out")})
                             .output);
}

Medium DiscRecorder::medium(const Drive& drive)
{
    // One run carries all three queries, and parseMedium picks its lines out of the combined
    // report.
    return parseMedium(
        runTool({QStringLiteral("-outdev"), drive.address, QStringLiteral("-toc"),
                 QStringLiteral("-tell_media_space"), QStringLiteral("-list_speeds")})
            .output);
}

void DiscRecorder::eject(const Drive& drive)
{
    runTool({QStringLiteral("-outdev"), drive.address, QStringLiteral("-eject"),
             QStringLiteral("all")});
}

// Writes to a ".part" file beside the target and renames it at the end, so an existing image under
// that name survives a failed run.
ToolResult DiscRecorder::makeImage(const QString& folder, const QString& isoPath)
{
    // A name without its folder would put the image wherever the program was started.
    if (!QFileInfo(isoPath).isAbsolute() || QFileInfo(isoPath).fileName().isEmpty())
        return {1, QStringLiteral("No file was chosen for the disc image.")};
    const QString partial = isoPath + QStringLiteral(".part");
    QFile::remove(partial);
    QStringList arguments = writeCommands(QStringLiteral("stdio:") + partial, folder);
    arguments << QStringLiteral("-commit");
    const ToolResult result = resultOf(runTool(arguments));
    if (!result.ok()) {
        QFile::remove(partial);
        return result;
    }
    // On POSIX systems rename replaces an existing file in one step, whereas QFile::rename refuses
    // to overwrite. Both names share a folder.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(isoPath).constData())
        != 0) {
        // The reason is read before the removal, which could change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        return {1, QStringLiteral("The finished image could not take its name: ") + reason};
    }
    return result;
}

ToolResult DiscRecorder::burn(const Drive& drive, const QString& folder, int speedKBs)
{
    QStringList arguments = writeCommands(drive.address, folder);
    // The speed must precede -commit to affect the writing. Zero or less leaves the choice to the
    // tool.
    if (speedKBs > 0)
        arguments << QStringLiteral("-speed") << QStringLiteral("%1k").arg(speedKBs);
    arguments << QStringLiteral("-commit") << QStringLiteral("-eject") << QStringLiteral("all");
    return resultOf(runTool(arguments));
}

// Adds up file lengths, not occupied blocks, descending into folders and including hidden entries.
// A missing path counts 0.
double sizeOnDisk(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    if (!info.isDir())
        return double(info.size());
    double total = 0;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot);
    // Links to folders count 0, which keeps a link to a parent folder from recursing endlessly. A
    // link to a file counts the length of its target.
    for (const QFileInfo& entry : entries)
        total += entry.isSymLink() && entry.isDir() ? 0 : sizeOnDisk(entry.filePath());
    return total;
}

} // namespace disc
