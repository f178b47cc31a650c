// What the new-album dialog offers from the album configuration, without its widgets: the formats
// of each chooser group and where their buttons lie, the cover types of a format in display order
// with their pictures, the album type of a format and cover type, its page counts, spine widths
// and cover styles, and the project-name rule. Frames are in Mac geometry (origin bottom left) in
// the chooser's document view.
#pragma once

#include "albumsetup/CConfigAlbumData.h"

#include "platform/Geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace albumsetup {

// Where the chooser's buttons lie in its document view.
struct ButtonGrid {
    double documentHeight = 0;
    QList<platform::Rect> frames;
};

// Format buttons: 220 x 220 on a pitch of 223, trunc(width / 223) per row from the top, the
// document view at least as high as the visible height.
ButtonGrid formatButtonGrid(int count, double visibleWidth, double visibleHeight);
// Cover-type buttons: 185 x 185 on a pitch of 191.
ButtonGrid coverTypeButtonGrid(int count, double visibleWidth, double visibleHeight);

// One cover type of a format as its button shows it.
struct CoverTypeChoice {
    // Its index in the cover-type records.
    int record = -1;
    QString name;
    // File names in the folder config_files/CoverTypeIcon (one component each).
    QString normalPicture;
    QString mouseOverPicture;
    QString selectedPicture;
};

// One cover style of an album type: the pop-up's item and the whole entry the album keeps.
struct CoverStyleChoice {
    QString name;
    QString entry;
};

class NewAlbumChoices {
public:
    explicit NewAlbumChoices(const CConfigAlbumData& config)
        : m_config(config)
    {
    }

    // The format records of a chooser group, as indexes: photo books ("photobook") or the others.
    QList<int> formatsOfGroup(bool photobooks) const;
    // The format's chooser pictures in config_files/FormatIcon: its name with ".png" (normal and
    // chosen) and the mouse-over picture.
    QString formatPicture(int format) const;
    QString formatMouseOverPicture(int format) const;
    // The placeholder format is shown but does nothing when clicked.
    bool isPlaceholderFormat(int format) const;

    // The cover types of the format in ascending PRIORITY (file order among equal ones), at most
    // 99. A button's position in this list is its tag, and a click takes the same entry, so the
    // picture shown is always the cover type chosen.
    QList<CoverTypeChoice> coverTypesOf(const QString& formatName) const;

    // The album record of the format and cover type (callToGraficalFillAlbumType:), -1 for none.
    int albumFor(const QString& formatName, const QString& coverTypeName) const;
    // The album record of the description (the album-type box title); the last record when no
    // description matches, -1 when there is none.
    int albumDescribed(const QString& description) const;

    // The page counts of a NoOfPage list: every "*" removed, split at ",".
    static QStringList pageCounts(const QString& noOfPage);
    // The page count chosen first: the entry "42" when there is one, else the first.
    static int preselectedPageCount(const QStringList& counts);
    // The SpineWidth entry that belongs to the page count at the index, empty when the list is
    // shorter.
    static QString spineWidthAt(const QString& spineWidths, int pageCountIndex);
    // The cover styles of a CoverStyle text: its "|"-entries with their second ";"-field as name;
    // an entry without a second field offers nothing.
    static QList<CoverStyleChoice> coverStyles(const QString& coverStyle);
    // The picture of the style in config_files/CoverStyleIcon, empty when no cover-style record
    // has that name.
    QString coverStylePicture(const QString& styleName) const;

    // YES when the name cannot be a project name: it holds one of \ * ? : > < | " / ! or ends
    // with a blank.
    static bool checkProjectNameForValidity(const QString& name);
    // The drawer's unit name: 0 "Pixel", 1 "Inch", 2 "mm", 3 "cm", anything else empty.
    static QString displayUnits(int units);

private:
    const CConfigAlbumData& m_config;
};

} // namespace albumsetup
