/*
 * Builds the order text from string parts and can read the stored file back to find page files it
 * names that are absent. compose() joins the fixed sections with one block per unit from Blocks,
 * which picks file, width and position by the album's panoramic, cover and first-page flags. The
 * parts carry their own line feeds, so their order and endings depend on each other.
 * missingFiles() relies on the "FILE" keys that blockText() writes.
 */
#include "export/order/OrderText.h"

#include "export/order/ExportNaming.h"
#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace OrderText {

namespace {

// The separators before a unit block: a blank and an empty line, an empty line, or none.
const char* const kSeparator1 = " \n\n";
const char* const kSeparator2 = "\n\n";
const char* const kSeparator3 = "\n";

QString mm(double value)
{
    return QString::number(value, 'f', 1);
}

struct Block {
    const char* separator = kSeparator1;
    // Empty for the plain "FILE=" form, else "FILE<k>=".
    bool numberedFile = false;
    QString file;
    int page = 0;
    double width = 0;
    double x = 0;
    double y = 0;
};

QString blockText(const Block& block, int k)
{
    const QString fileKey = block.numberedFile ? QStringLiteral("FILE%1=").arg(k)
                                               : QStringLiteral("FILE=");
    QStringList lines{fileKey + block.file,
                      QStringLiteral("ALPAGE%1=%2").arg(k).arg(block.page),
                      QStringLiteral("ALWIDTH%1=").arg(k) + mm(block.width),
                      QStringLiteral("ALPOS_X%1=").arg(k) + mm(block.x),
                      QStringLiteral("ALPOS_Y%1=").arg(k) + mm(block.y),
                      QStringLiteral("ALROT%1=0").arg(k),
                      QStringLiteral("ALBORDERWIDTH%1=0").arg(k)};
    // No line feed follows the last line, so the next block's separator has to end it; that is why
    // even kSeparator3 holds one.
    return QString::fromLatin1(block.separator) + lines.join(QLatin1Char('\n'));
}

class Blocks {
public:
    // Keeps references, so the order must outlive this object. The cover counts as a unit of its
    // own: 24 pages and a cover give m_count 25.
    explicit Blocks(const Order& order)
        : m_order(order)
        , m_album(order.album)
        , m_w(roundPageLength(m_album.pageWidth))
        , m_h(roundPageLength(m_album.pageHeight))
        , m_b(m_album.bindWidth)
        , m_count(m_album.pageCount + (m_album.cover ? 1 : 0))
    {
    }

    QString text() const
    {
        QString out;
        // Units count from 0 and keys from 1, so unit 0 writes "ALPAGE1="; the value after the key
        // is the block's own page number.
        for (int i = 0; i < m_count; ++i)
            if (const std::optional<Block> block = blockOf(i))
                out += blockText(*block, i + 1);
        return out;
    }

private:
    QString name(int i) const
    {
        return m_order.pageNamePrefix + exportnaming::getPageIndex(i + 1) + QStringLiteral(".jrv");
    }
    QString spread(int s) const
    {
        return m_order.spreadPrefix + exportnaming::getPageIndex(s) + QStringLiteral(".jrv");
    }
    Block page(const char* separator, const QString& file, int p) const
    {
        return {separator, false, file, p, m_w, m_w / 2, m_h / 2};
    }

    std::optional<Block> blockOf(int i) const
    {
        // Tested first, so in an album that is not panoramic the cover only adds a unit: 24 pages
        // and a cover name the files of pages 1 to 25, all in the plain "FILE=" form.
        if (!m_album.panoramic)
            return page(kSeparator1, name(i), i + 1);
        if (m_album.cover)
            return coverAlbumBlock(i);
        if (m_album.firstPageRight)
            return i == 0 ? page(kSeparator1, name(0), 1) : firstRightBlock(i);
        return firstLeftBlock(i);
    }

    Block firstRightBlock(int i) const
    {
        // The last unit gets the width of one page; the units before it pair up on a spread file.
        // With m_w 210, m_b 5 and 4 units, units 1 and 2 both name spread 2 with width 410, at x
        // 205 and 5, and unit 3 names spread 3 with width 210 at x 105.
        const bool last = i == m_count - 1;
        const double width = last ? m_w : 2 * (m_w - m_b);
        const double x = last ? m_w / 2 : (i % 2 == 1 ? m_w - m_b : m_b);
        return {kSeparator2, true, spread((i + 1) / 2 + 1), i + 1, width, x, m_h / 2};
    }

    // Without a cover the pages of a first-left album take the blocks the cover album gives its
    // pages, their spread files counted from 1.
    Block firstLeftBlock(int i) const
    {
        // Units 0 and 1 share spread 1, units 2 and 3 spread 2; the even one lies at half the
        // width, the odd one at the bind width.
        const double x = i % 2 == 0 ? m_w / 2 : m_b;
        return {kSeparator3, true, spread(i / 2 + 1), i + 1, m_w, x, m_h / 2};
    }

    Block coverAlbumBlock(int i) const
    {
        // The cover has page number 0 and its own measures, which are not rounded as the page
        // lengths are.
        if (i == 0)
            return {kSeparator3,
                    false,
                    name(0),
                    0,
                    m_album.coverWidth,
                    m_album.coverWidth / 2,
                    m_album.coverHeight / 2};
        if (!m_album.firstPageRight) {
            // The cover shifts the pairs by one: units 1 and 2 share spread 2, units 3 and 4
            // spread 3.
            const double x = i % 2 == 1 ? m_w / 2 : m_b;
            return {kSeparator3, true, spread((i + 1) / 2 + 1), i + 1, m_w, x, m_h / 2};
        }
        // The first and last units after the cover are half as wide. With m_w 400, m_b 5 and 6
        // units, unit 1 names spread 2 with width 200 at x 100, and units 2 and 3 share spread 3
        // with width 400 at x 200 and 5. The page number is i itself, as the cover took 0.
        const bool half = i == 1 || i == m_count - 1;
        const double width = half ? m_w / 2 : m_w;
        const double x = half ? m_w / 4 : (i % 2 == 0 ? m_w / 2 : m_b);
        return {kSeparator2, true, spread(i / 2 + 2), i, width, x, m_h / 2};
    }

    const Order& m_order;
    const Album& m_album;
    const double m_w;
    const double m_h;
    const double m_b;
    const int m_count;
};

QString head(const Order& order)
{
    QString out;
    out += QStringLiteral("[MAIN]\nOTXTVERSION=4.0.37\nCHARACTERSET=2\nCUSTOMERID=CC\n");
    out += QStringLiteral("SOFTWAREID=57.%1-20100914101012\n").arg(order.clientVersion);
    out += QStringLiteral("LANGUAGE=") + order.languageCode + QLatin1Char('\n');
    out += QStringLiteral("ORDERID=\n");
    out += QStringLiteral("DATETIME=") + order.written.toString(QStringLiteral("yyyyMMddHHmmss"))
        + QLatin1Char('\n');
    out += QStringLiteral("IP=\n");
    out += QStringLiteral("MASTERKEYACCID=") + order.masterKey + QLatin1Char('\n');
    out += QStringLiteral("KEYACCOUNTID=") + order.subKey + QLatin1Char('\n');
    return out;
}

QString customer(const Order& order)
{
    const Address& a = order.address;
    const std::pair<const char*, const QString*> lines[] = {{"SALUTAION", &a.strSalutation},
                                                            {"FIRSTNAME", &a.strFirstName},
                                                            {"NAME", &a.strLastName},
                                                            {"PHONE", &a.strPhoneNo},
                                                            {"EMAIL", &a.strEmailId},
                                                            {"STREET", &a.strStreet},
                                                            {"CITYPART", &a.strCityPart},
                                                            {"ZIP", &a.strZip},
                                                            {"CITY", &a.strCity},
                                                            {"COUNTRY", &a.strLand}};
    QString out = QStringLiteral("\n[CUSTOMER]\n(CUSTOMERA)\nDELIVERY=10\n");
    // An empty field still gets its line, with the blank after the equals sign.
    for (const auto& [key, value] : lines)
        out += QString::fromLatin1(key) + QLatin1Char('=') + *value + QStringLiteral(" \n");
    out += QStringLiteral("ISOCOUNTRY=") + order.landCode + QLatin1Char('\n');
    out += QStringLiteral("COMPANYNAME=") + a.strCompanyName + QLatin1Char('\n');
    return out;
}

QString payment(const Order& order)
{
    QString out = QStringLiteral("\n[PAYMENT]\nMETHOD=0\nSTATUS=00\n");
    if (!order.coupon.isEmpty())
        out += QStringLiteral("\n(VOUCHER)\nVUCHERID=") + order.coupon + QLatin1Char('\n');
    return out + QStringLiteral("\n\n");
}

// The first two comma-separated parameters of the cover style's first field; a style with fewer
// gives empty lines in their place.
std::pair<QString, QString> coverParameters(const QString& style)
{
    // "12,7,3;40" gives "12" and "7"; value() returns an empty text past the end of the list.
    const QStringList parameters = style.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','));
    return {parameters.value(0), parameters.value(1)};
}

QString product(const Order& order)
{
    const Album& album = order.album;
    QString description = album.albumType;
    description.replace(QLatin1Char('_'), QLatin1Char(' '));
    const auto [first, second] = coverParameters(album.coverPageStyle);
    QString out = QStringLiteral("[PRODUCT]\n[CUSTSHIP]\nMETHOD=3\n\n[PHOTOPRODUCT]\n(ALBUM)\n");
    out += QStringLiteral("TYPE=%1_%2\n").arg(album.albumCode).arg(album.pageCount);
    out += QStringLiteral("DESCRIPTION=") + description + QLatin1Char('\n');
    out += QStringLiteral("ALMAXPAGE=%1\nALPAGENUMBER=0\n\n").arg(album.pageCount);
    out += first + QLatin1Char('\n') + second + QStringLiteral("\n\n");
    out += QStringLiteral("ALPOSITIONING=2\nOPTIMIZE=0\nQTY=%1\n").arg(order.quantity);
    return out;
}

} // namespace

double roundPageLength(double millimetres)
{
    const double next = std::ceil(millimetres);
    // A whole length is its own ceiling and comes back as it is; the strict comparison is what
    // leaves 10.5 alone.
    return next - millimetres < 0.5 ? next : millimetres;
}

QString compose(const Order& order)
{
    // The product section ends with a line feed, so the first block's separator leaves an empty
    // line before it whichever of the three it is.
    return head(order) + customer(order) + payment(order) + product(order) + Blocks(order).text();
}

bool write(const QString& folder, const Order& order)
{
    return platform::Fs::writeFileAtomically(folder + QStringLiteral("/order.txt"),
                                             compose(order).toUtf8(),
                                             platform::FileAccess::Private);
}

QStringList missingFiles(const QString& folder)
{
    QFile file(folder + QStringLiteral("/order.txt"));
    // An order text that cannot be opened gives the same empty list as one with nothing missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The multiline option lets ^ and $ match at each line, and the optional digits take both
    // "FILE=" and "FILE3=".
    static const QRegularExpression line(QStringLiteral("^FILE\\d*=(.*)$"),
                                         QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(file.readAll());
    QStringList missing;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1).trimmed();
        const QFileInfo entry(folder + QLatin1Char('/') + name);
        // isFile() follows links, so links are tested separately. A name with a slash is listed
        // even when something lies at that path, and an empty name is listed because it leads to
        // the folder itself. A missing spread file that two blocks name appears twice.
        if (name.contains(QLatin1Char('/')) || !entry.isFile() || entry.isSymLink())
            missing << name;
    }
    return missing;
}

} // namespace OrderText
