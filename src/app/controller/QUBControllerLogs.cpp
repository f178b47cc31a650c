// The export log ("Export.log" in the per-user data folder, lines ending in a line feed) and the
// slide-show page reports (lines ending in a carriage return).
#include "app/controller/QUBController.h"

#include "platform/Places.h"

#include <QFile>

namespace {

// Opens the path as fopen would with the mode: "w" truncates, "a" appends.
bool openForMode(QFile& file, const QString& fileMode)
{
    if (fileMode == QLatin1String("w"))
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (fileMode == QLatin1String("a"))
        return file.open(QIODevice::WriteOnly | QIODevice::Append);
    return false;
}

} // namespace

void QUBController::notifyExportLog(const QString& text, bool found)
{
    if (!m_export.m_blExportOn)
        return;
    write2LogFile(found ? text + QLatin1Char('\n')
                        : QStringLiteral("MISSING ") + text + QLatin1Char('\n'),
                  QStringLiteral("Export"));
}

void QUBController::write2LogFile(const QString& text, const QString& logFileName)
{
    // Only the logs the places table names are written: a log never lands beside the programs.
    const auto place = platform::Places::named(logFileName + QStringLiteral(".log"));
    if (!place || platform::Places::facts(*place).kind != platform::PlaceKind::Written)
        return;
    QFile file(platform::Places::path(*place));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8());
}

void QUBController::notifyPageLog(const QString& pageName, const QString& pageInfo,
                                  const QString& fileMode)
{
    const QString report = pageReportPath(pageName);
    if (!report.isEmpty())
        write2PageFile(pageInfo, report, fileMode);
}

void QUBController::write2PageFile(const QString& text, const QString& filePath,
                                   const QString& fileMode)
{
    {
        QFile file(filePath);
        if (!openForMode(file, fileMode))
            return;
        file.write(text.toUtf8());
    }
    QFile file(filePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write("\r", 1);
}
