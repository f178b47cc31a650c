// The server's time stamps of the stored price list and ordering details.
#include "ordering/model/ServerTimeStamp.h"

#include "ordering/model/BackupFiles.h"
#include "ordering/model/ModelLog.h"
#include "ordering/model/ModelXml.h"
#include "platform/Alert.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <tinyxml.h>

namespace ordering::stamps {

namespace {

// The two-figure (or four-figure) field at pos, or -1 when a character there is no digit.
int stampField(const QString& stamp, int pos, int length)
{
    // The caller must have checked the length, as at() needs a valid index; parse does so by
    // requiring 19 characters first.
    int value = 0;
    for (int i = pos; i < pos + length; ++i) {
        const QChar c = stamp.at(i);
        // Only the ASCII digits pass. QChar::isDigit would also accept digits of other scripts,
        // for which subtracting '0' gives a wrong figure.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

void showInstallationFilesMissing()
{
    platform::Alert::error(QStringLiteral("OOP_INSTALLATION_FILES_MISSING")).run();
}

} // namespace

std::optional<qint64> parse(const QString& stamp)
{
    // "2007-10-30T15:25:37": fixed length and separators.
    if (stamp.size() != 19 || stamp.at(4) != QLatin1Char('-') || stamp.at(7) != QLatin1Char('-')
        || stamp.at(10) != QLatin1Char('T') || stamp.at(13) != QLatin1Char(':')
        || stamp.at(16) != QLatin1Char(':'))
        return std::nullopt;
    // Ranges are left to isValid below: month 13, 30 February or hour 24 is refused there, not by
    // stampField.
    const QDate date(stampField(stamp, 0, 4), stampField(stamp, 5, 2), stampField(stamp, 8, 2));
    const QTime time(stampField(stamp, 11, 2), stampField(stamp, 14, 2), stampField(stamp, 17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Both stamps share one zone, so wall-clock seconds order them.
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

bool compareDate(const QString& oldStamp, const QString& strNewDate)
{
    const std::optional<qint64> older = parse(oldStamp);
    const std::optional<qint64> newer = parse(strNewDate);
    // Equal stamps give false, and so does a stamp that does not parse, so false does not prove
    // that the old stamp is up to date. The two optionals are tested before they are dereferenced.
    return older && newer && *older < *newer;
}

QString getServerTimeStampOfLocalFile(const QString& fileName)
{
    // The bytes need a named variable, since constData() is used further down. Only the last
    // extension is dropped: "OrderingDetails.xml" gives "orderingdetails".
    const QByteArray rootName = QFileInfo(fileName).completeBaseName().toLower().toUtf8();
    TiXmlDocument document;
    QString reason;
    if (!backup::load(fileName, document, &reason)) {
        qCWarning(lcOrderingModel) << fileName << "not loaded:" << reason;
        showInstallationFilesMissing();
        return {};
    }
    return xml::attribute(document.FirstChildElement(rootName.constData()), "server_timestamp");
}

bool changeServerTimeStampOfPriceList()
{
    const QString name = QStringLiteral("PriceList.xml");
    TiXmlDocument document;
    QString reason;
    if (!backup::load(name, document, &reason)) {
        qCWarning(lcOrderingModel) << name << "not loaded:" << reason;
        showInstallationFilesMissing();
        return false;
    }
    TiXmlElement* root = document.RootElement();
    // This exit shows no alert and logs nothing, unlike the failed load above; the caller sees
    // only false.
    if (!root || qstrcmp(root->Value(), "pricelist") != 0)
        return false;
    // Adds the attribute when the root has none, otherwise overwrites it. Only the document in
    // memory changes here; the stored list is touched by backup::replace alone.
    root->SetAttribute("server_timestamp", kResetStamp);
    if (!backup::replace(name, backup::printed(document))) {
        qCWarning(lcOrderingModel) << "The price list's stamp could not be reset";
        return false;
    }
    return true;
}

} // namespace ordering::stamps
