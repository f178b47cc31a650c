// What the new-album dialog offers from the album configuration.
#include "albumsetup/NewAlbumChoices.h"

#include "albumsetup/ConfigText.h"

#include <algorithm>
#include <cmath>

namespace albumsetup {

namespace {

constexpr int kMaxCoverTypesPerFormat = 99;
// Each pitch is the button's side plus the margin (220 + 3 here, 185 + 6 for cover types), so
// neighbouring buttons are one margin apart.
constexpr int kFormatPitch = 223;
constexpr int kFormatSide = 220;
constexpr int kFormatInset = 30;
constexpr int kFormatMargin = 3;
constexpr int kCoverTypePitch = 191;
constexpr int kCoverTypeSide = 185;
constexpr int kCoverTypeMargin = 6;
// Lengths of the fixed prefixes of the picture values.
constexpr int kFormatMousePrefix = 10;       // "MO_Format_"
constexpr int kCoverTypeMainPrefix = 12;     // "M_CoverType_"
constexpr int kCoverTypeMousePrefix = 13;    // "MO_CoverType_"
constexpr int kCoverTypeSelectedPrefix = 12; // "S_CoverType_"
constexpr int kCoverStylePrefix = 14;        // "IM_CoverStyle_"

QString value(const ConfigRecord& record, const char* key)
{
    return record.value(QLatin1String(key));
}

// Rows are counted with the margin taken off the width, buttons placed per row without it; both
// at least one, so that a narrow view still shows every button.
ButtonGrid grid(int count, double width, double height, int pitch, int side, int margin, int inset)
{
    ButtonGrid result;
    result.documentHeight = height;
    // Without buttons the document view just fills the visible height and there are no frames.
    if (count < 1)
        return result;
    // The count per row can be one lower than the number placed, never higher, so the height
    // suffices for the rows really placed. At width 669 and pitch 223, trunc(666 / 223) counts 2
    // per row while 3 are placed: three buttons reserve two rows, 449 high, and fill only the top
    // one.
    const int countPerRow = std::max(1, int(std::trunc((width - margin) / pitch)));
    const int placedPerRow = std::max(1, int(std::trunc(width / pitch)));
    const int rows = (count + countPerRow - 1) / countPerRow;
    result.documentHeight = std::max(height, double(rows * pitch + margin));
    for (int i = 0; i < count; ++i) {
        const int row = i / placedPerRow + 1;
        const int column = i % placedPerRow;
        // The origin is at the bottom left, so rows run down from the document's top and y is the
        // button's lower edge. In a document 500 high the first format row has y = 500 - 223 = 277
        // and ends at 497, one margin below the top.
        result.frames.append(platform::Rect(std::trunc(margin + pitch * column + inset),
                                            std::trunc(result.documentHeight - pitch * row), side,
                                            side));
    }
    return result;
}

} // namespace

ButtonGrid formatButtonGrid(int count, double visibleWidth, double visibleHeight)
{
    return grid(count, visibleWidth, visibleHeight, kFormatPitch, kFormatSide, kFormatMargin,
                kFormatInset);
}

ButtonGrid coverTypeButtonGrid(int count, double visibleWidth, double visibleHeight)
{
    return grid(count, visibleWidth, visibleHeight, kCoverTypePitch, kCoverTypeSide,
                kCoverTypeMargin, 0);
}

// The comparison is exact: a record whose PHOTOBOOK_TYPE is anything but "photobook" goes to the
// other group, so each format appears in exactly one of the two. The result holds indexes into
// formatArray(), the ones the picture methods take.
QList<int> NewAlbumChoices::formatsOfGroup(bool photobooks) const
{
    QList<int> formats;
    const QList<ConfigRecord>& records = m_config.formatArray();
    for (int i = 0; i < records.size(); ++i)
        if ((value(records[i], "PHOTOBOOK_TYPE") == QLatin1String("photobook")) == photobooks)
            formats.append(i);
    return formats;
}

QString NewAlbumChoices::formatPicture(int format) const
{
    if (format < 0 || format >= m_config.formatArray().size())
        return {};
    // Only the last path component of the name is used, so a name with folders in it still gives a
    // single file name. An empty one gives no picture rather than a bare ".png".
    const QString name = lastPathComponent(value(m_config.formatArray()[format], "FORMAT_NAME"));
    return name.isEmpty() ? QString() : name + QLatin1String(".png");
}

QString NewAlbumChoices::formatMouseOverPicture(int format) const
{
    if (format < 0 || format >= m_config.formatArray().size())
        return {};
    return pictureFileName(value(m_config.formatArray()[format], "MOUSE_PATH"), kFormatMousePrefix);
}

bool NewAlbumChoices::isPlaceholderFormat(int format) const
{
    return format >= 0 && format < m_config.formatArray().size()
        && value(m_config.formatArray()[format], "FORMAT_NAME") == m_config.m_DummyImages();
}

// Collects the matching records in file order together with their priorities, then sorts. The cap
// of 99 applies while collecting, so it keeps the first 99 matches of the file, not the 99 with
// the lowest PRIORITY.
QList<CoverTypeChoice> NewAlbumChoices::coverTypesOf(const QString& formatName) const
{
    QList<CoverTypeChoice> choices;
    QList<int> priorities;
    const QList<ConfigRecord>& records = m_config.coverTypeArray();
    for (int i = 0; i < records.size() && choices.size() < kMaxCoverTypesPerFormat; ++i) {
        const ConfigRecord& record = records[i];
        if (value(record, "FORMAT_NAME") != formatName)
            continue;
        // The record index is stored with the choice because the position in the list no longer
        // tells it once other formats are skipped and the rest is sorted.
        choices.append(
            {i, value(record, "Cover_Type_Name"),
             pictureFileName(value(record, "MAIN_PATH"), kCoverTypeMainPrefix),
             pictureFileName(value(record, "MOUSE_PATH"), kCoverTypeMousePrefix),
             pictureFileName(value(record, "Selected_Image"), kCoverTypeSelectedPrefix)});
        priorities.append(configInt(value(record, "PRIORITY")));
    }
    // Positions are sorted instead of the choices, since the priorities lie in a parallel list
    // that must stay aligned with them. Priorities 3, 1, 3 give the order 1, 0, 2; the stable sort
    // keeps the two equal ones in file order.
    QList<int> order(choices.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return priorities[a] < priorities[b]; });
    QList<CoverTypeChoice> sorted;
    for (const int i : order)
        sorted.append(choices[i]);
    return sorted;
}

// Both texts must match exactly, and the first such record in the file wins.
int NewAlbumChoices::albumFor(const QString& formatName, const QString& coverTypeName) const
{
    const QList<ConfigRecord>& albums = m_config.albumArray();
    for (int i = 0; i < albums.size(); ++i)
        if (value(albums[i], "FormatOfAlbum") == formatName
            && value(albums[i], "CoverType") == coverTypeName)
            return i;
    return -1;
}

int NewAlbumChoices::albumDescribed(const QString& description) const
{
    const QList<ConfigRecord>& albums = m_config.albumArray();
    for (int i = 0; i < albums.size(); ++i)
        if (value(albums[i], "Album-Description") == description)
            return i;
    // One expression serves both fallbacks: the last index when nothing matches, and 0 - 1 = -1
    // when the list is empty.
    return int(albums.size()) - 1;
}

// "26*,42" gives "26" and "42". Blanks are kept, and an empty text gives one empty entry, not an
// empty list.
QStringList NewAlbumChoices::pageCounts(const QString& noOfPage)
{
    QString plain = noOfPage;
    plain.remove(QLatin1Char('*'));
    return plain.split(QLatin1Char(','));
}

// The entry must be exactly "42". Without it the result is 0 even for an empty list, so the caller
// has to know that there is an entry before using it as an index.
int NewAlbumChoices::preselectedPageCount(const QStringList& counts)
{
    const qsizetype at = counts.indexOf(QLatin1String("42"));
    return at < 0 ? 0 : int(at);
}

// The two lists run in parallel: with page counts "26,42" and spine widths "10,14", index 1 gives
// "14". An index of -1, as from a combo box without a selection, gives an empty text.
QString NewAlbumChoices::spineWidthAt(const QString& spineWidths, int pageCountIndex)
{
    const QStringList entries = spineWidths.split(QLatin1Char(','));
    return pageCountIndex >= 0 && pageCountIndex < entries.size() ? entries[pageCountIndex]
                                                                  : QString();
}

QList<CoverStyleChoice> NewAlbumChoices::coverStyles(const QString& coverStyle)
{
    QList<CoverStyleChoice> styles;
    // "a;Linen;3|b" offers one style, named "Linen" with the entry "a;Linen;3"; "b" has no second
    // field and is dropped. The settings dialog reads the name back from the stored entry by the
    // same second field, so the entry must stay whole.
    for (const QString& entry : coverStyle.split(QLatin1Char('|'))) {
        const QStringList fields = entry.split(QLatin1Char(';'));
        if (fields.size() >= 2)
            styles.append({fields[1], entry});
    }
    return styles;
}

QString NewAlbumChoices::coverStylePicture(const QString& styleName) const
{
    for (const ConfigRecord& style : m_config.coverPageStyleArray())
        if (value(style, "Cover_Style_Name") == styleName)
            return pictureFileName(value(style, "Image_Path"), kCoverStylePrefix);
    return {};
}

// The result is true for a name that must be refused. An empty name gives false, so emptiness has
// to be tested separately.
bool NewAlbumChoices::checkProjectNameForValidity(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\*?:><|\"/!");
    for (const QChar c : name)
        if (forbidden.contains(c))
            return true;
    return name.endsWith(QLatin1Char(' '));
}

QString NewAlbumChoices::displayUnits(int units)
{
    switch (units) {
    case 0: return QStringLiteral("Pixel");
    case 1: return QStringLiteral("Inch");
    case 2: return QStringLiteral("mm");
    case 3: return QStringLiteral("cm");
    default: return {};
    }
}

} // namespace albumsetup
