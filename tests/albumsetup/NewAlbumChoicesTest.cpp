// What the new-album dialog offers: chooser groups and button grids, the cover types of a format
// in display order, the album type of a format and cover type, page counts, spine widths, cover
// styles and the project-name rule.
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"

#include "ConfigFixture.h"
#include "TestEnvironment.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using albumsetup::ButtonGrid;
using albumsetup::NewAlbumChoices;
using albumtest::ConfigFixture;
using albumtest::Values;

Values format(const QString& type, const QString& name)
{
    // One picture path serves both states of the button: MO_Format_Square_over.png has to yield
    // Square_over.png under the mouse and Square.png otherwise, so the prefix and the _over ending
    // matter here.
    return {{"PHOTOBOOK_TYPE", type},
            {"FORMAT_NAME", name},
            {"MOUSE_PATH", "MO_Format_" + name + "_over.png"},
            {"PHOTOBOOK_DESC", name + " description"}};
}

Values coverType(const QString& name, const QString& formatName, int priority)
{
    // Unlike a format, a cover type names separate files for its normal, mouse-over and selected
    // pictures. The priority is stored as text, as the other configuration values are.
    return {{"Cover_Type_Name", name},
            {"FORMAT_NAME", formatName},
            {"MAIN_PATH", "M_CoverType_" + name + ".png"},
            {"MOUSE_PATH", "MO_CoverType_" + name + "_over.png"},
            {"Selected_Image", "S_CoverType_" + name + "_sel.png"},
            {"PRIORITY", QString::number(priority)}};
}

ConfigFixture fixture()
{
    // The tests address these records by position, so inserting or reordering entries changes the
    // expected indexes.
    ConfigFixture f;
    // The print format stands between photobooks on purpose: it makes a record's position differ
    // from its position within its group.
    f.formats = {format("photobook", "Square"), format("photobook", "Placeholder"),
                 format("print", "Pocket"), format("photobook", "Late")};
    // Hard and Linen share priority 2, which lets a test see how ties are ordered, and Staple
    // belongs to another format, so it must not show up for Square.
    f.coverTypes = {coverType("Hard", "Square", 2), coverType("Soft", "Square", 1),
                    coverType("Staple", "Pocket", 3), coverType("Linen", "Square", 2)};
    // There is no album for Square with Linen although that cover type exists, which provides the
    // case of a valid pair without an album type.
    f.albums = {
        {{"KEY", "SQH"},
         {"Album-Description", "Square hard"},
         {"FormatOfAlbum", "Square"},
         {"CoverType", "Hard"},
         {"NoOfPage", "20,42*,60"},
         {"SpineWidth", "8,12"}},
        {{"KEY", "SQS"},
         {"Album-Description", "Square soft"},
         {"FormatOfAlbum", "Square"},
         {"CoverType", "Soft"}},
    };
    // The second path has folder steps after its prefix, to show that only the last part of a path
    // becomes the picture name.
    f.coverStyles = {{{"Cover_Style_Name", "Black"}, {"Image_Path", "IM_CoverStyle_black.png"}},
                     {{"Cover_Style_Name", "Escape"}, {"Image_Path", "IM_CoverStyle_../../x"}}};
    return f;
}

TEST(NewAlbumChoices, GroupsPicturesAndThePlaceholder)
{
    const CConfigAlbumData config = fixture().load();
    const NewAlbumChoices choices(config);
    // The numbers are positions in the whole format array, not within the group: Late is the third
    // photobook but has index 3, because Pocket takes index 2.
    EXPECT_EQ(choices.formatsOfGroup(true), (QList<int>{0, 1, 3}));
    EXPECT_EQ(choices.formatsOfGroup(false), (QList<int>{2}));
    EXPECT_EQ(choices.formatPicture(0), "Square.png");
    EXPECT_EQ(choices.formatMouseOverPicture(0), "Square_over.png");
    EXPECT_TRUE(choices.isPlaceholderFormat(1));
    EXPECT_FALSE(choices.isPlaceholderFormat(0));
    // An index past the end is answered with false here and with an empty picture name below, so
    // callers need no range check of their own for these two calls.
    EXPECT_FALSE(choices.isPlaceholderFormat(9));
    EXPECT_EQ(choices.formatPicture(9), "");
}

TEST(NewAlbumChoices, ButtonGridsFillRowsFromTheTop)
{
    // A format button is 220 wide and takes a step of 223, so 700 holds three columns and 7
    // buttons need three rows: 3 x 223 + 3 = 672. A cover type button is 185 with a step of 191:
    // two rows give 2 x 191 + 6 = 388. When the view is taller than the rows, the view's height is
    // used, as with 900. A width of 100 is less than one button, yet one column remains.
    const struct {
        const char* name;
        ButtonGrid grid;
        int rows;
        int perRow;
        double height;
    } cases[] = {
        {"7 formats in 700", albumsetup::formatButtonGrid(7, 700, 400), 3, 3, 672},
        {"7 formats in 700, tall view", albumsetup::formatButtonGrid(7, 700, 900), 3, 3, 900},
        {"1 format in 100", albumsetup::formatButtonGrid(1, 100, 300), 1, 1, 300},
        {"4 cover types in 400", albumsetup::coverTypeButtonGrid(4, 400, 200), 2, 2, 388},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.grid.documentHeight, c.height);
        // Buttons are counted by their y, so each distinct y is one row, and the map keeps the
        // rows sorted by it.
        QMap<double, int> rows;
        for (const platform::Rect& frame : c.grid.frames) {
            ++rows[frame.origin.y];
            EXPECT_GE(frame.origin.y, 0);
            EXPECT_LE(frame.origin.x + frame.size.width, 30 + c.perRow * 223.0);
        }
        EXPECT_EQ(rows.size(), c.rows);
        // The y axis points up, so the last key, the largest y, is the top row. It must be full,
        // or hold every button when there are fewer than one row takes; a gap may appear in the
        // bottom row alone.
        EXPECT_EQ(rows.last(), std::min<int>(c.perRow, int(c.grid.frames.size())));
    }
    // Format button 4 of 7 at 700: second row from the top, second column.
    const ButtonGrid formats = albumsetup::formatButtonGrid(7, 700, 400);
    // Rows are measured down from the document's height: the second row starts at 672 - 2 x 223 =
    // 226. The second column starts at 33 + 223 = 256.
    EXPECT_EQ(formats.frames[4], platform::Rect(256, 672 - 446, 220, 220));
    // At 600 three cover types share one row, so the third starts at 6 + 2 x 191 = 388. The view's
    // height of 200 exceeds the row's 197 and sets the top.
    EXPECT_EQ(albumsetup::coverTypeButtonGrid(3, 600, 200).frames[2],
              platform::Rect(388, 200 - 191, 185, 185));
    // No formats give no frames, so the row and column arithmetic must cope with a count of zero.
    EXPECT_TRUE(albumsetup::formatButtonGrid(0, 700, 400).frames.isEmpty());
}

TEST(NewAlbumChoices, CoverTypesComeInPriorityOrderWithTheirOwnPictures)
{
    const CConfigAlbumData config = fixture().load();
    const QList<albumsetup::CoverTypeChoice> types = NewAlbumChoices(config).coverTypesOf("Square");
    // Stops the test here on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(types.size(), 3);
    EXPECT_EQ(types[0].name, "Soft");
    // Hard and Linen tie at priority 2 and keep their configuration order, so the sort has to be
    // stable.
    EXPECT_EQ(types[1].name, "Hard");
    EXPECT_EQ(types[2].name, "Linen");
    EXPECT_EQ(types[2].normalPicture, "Linen.png");
    EXPECT_EQ(types[2].mouseOverPicture, "Linen_over.png");
    EXPECT_EQ(types[2].selectedPicture, "Linen_sel.png");
    // The choice remembers its position in the configuration's cover type array, not its place in
    // the sorted list: Soft is shown first but is record 1.
    EXPECT_EQ(types[0].record, 1);
    EXPECT_TRUE(NewAlbumChoices(config).coverTypesOf("None").isEmpty());
}

TEST(NewAlbumChoices, TheAlbumTypeOfAFormatAndCoverType)
{
    const CConfigAlbumData config = fixture().load();
    const NewAlbumChoices choices(config);
    // The answer is an index into the album array, and -1 says that no album type joins this
    // format and cover type.
    EXPECT_EQ(choices.albumFor("Square", "Soft"), 1);
    EXPECT_EQ(choices.albumFor("Square", "Linen"), -1);
    EXPECT_EQ(choices.albumDescribed("Square hard"), 0);
    // An unknown description does not give -1 while albums exist: with the fixture's two records
    // it gives 1, the last of them. Only the empty configuration below gives -1, so a caller
    // cannot take a non-negative result as proof of a match.
    EXPECT_EQ(choices.albumDescribed("nothing"), 1);
    EXPECT_EQ(NewAlbumChoices(CConfigAlbumData()).albumDescribed("nothing"), -1);
}

TEST(NewAlbumChoices, PageCountsAndTheirSpines)
{
    // The star is stripped from the counts, wherever it stands in its entry. In these cases the
    // preselected entry is 42 where the list has it, even unstarred as in 10,20,42, and otherwise
    // the first.
    const struct {
        const char* list;
        QStringList counts;
        int chosen;
    } cases[] = {
        {"20,42*,60", {"20", "42", "60"}, 1},
        {"*20,30,40", {"20", "30", "40"}, 0},
        {"42", {"42"}, 0},
        {"10,20,42", {"10", "20", "42"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QStringList counts = NewAlbumChoices::pageCounts(c.list);
        EXPECT_EQ(counts, c.counts);
        // Only the cleaned list is passed on, so the star of the original text can no longer
        // influence the choice.
        EXPECT_EQ(NewAlbumChoices::preselectedPageCount(counts), c.chosen);
    }
    // Spine widths run parallel to the page counts, so the same index picks both. An index before
    // the start or past the end gives an empty text, which covers a spine list shorter than the
    // list of counts.
    EXPECT_EQ(NewAlbumChoices::spineWidthAt("8,12", 1), "12");
    EXPECT_EQ(NewAlbumChoices::spineWidthAt("8,12", 2), "");
    EXPECT_EQ(NewAlbumChoices::spineWidthAt("8,12", -1), "");
}

TEST(NewAlbumChoices, CoverStylesAndTheirPictures)
{
    // Styles are separated by a bar and the fields of one style by semicolons, the second field
    // being the name. The entry without a semicolon has no name and is dropped, which leaves three
    // styles out of four parts.
    const QList<albumsetup::CoverStyleChoice> styles = NewAlbumChoices::coverStyles(
        "ALCOLOR=Black,MAT=Linen;Black|ALCOLOR=Red,MAT=Linen;Red;extra|broken|"
        "ALCOLOR=Blue,MAT=Leather;Blue");
    ASSERT_EQ(styles.size(), 3);
    EXPECT_EQ(styles[0].name, "Black");
    EXPECT_EQ(styles[1].name, "Red");
    // The entry keeps the whole text of its style, including fields after the name, so nothing is
    // lost when it is stored with an album.
    EXPECT_EQ(styles[1].entry, "ALCOLOR=Red,MAT=Linen;Red;extra");
    EXPECT_EQ(styles[2].name, "Blue");
    const CConfigAlbumData config = fixture().load();
    const NewAlbumChoices choices(config);
    EXPECT_EQ(choices.coverStylePicture("Black"), "black.png");
    // The folder steps of the fixture's path are cut away, so the name stays inside the icon
    // folder it is later appended to.
    EXPECT_EQ(choices.coverStylePicture("Escape"), "x");
    // Blue is in the style list but has no record in the fixture, and this gives an empty name
    // instead of another style's picture.
    EXPECT_EQ(choices.coverStylePicture("Blue"), "");
}

TEST(NewAlbumChoices, ProjectNamesAndUnits)
{
    // The flag is true for a name that cannot be used, the reverse of what the method's name
    // suggests. A blank inside a name is accepted, one at the end is not. The empty name returns
    // false, so a caller that needs a name must test for emptiness itself.
    const struct {
        const char* name;
        bool unusable;
    } names[] = {{"Holiday 2026", false}, {"a/b", true},  {"a\\b", true},   {"what?", true},
                 {"star*", true},         {"c:d", true},  {"<x>", true},    {"p|q", true},
                 {"say \"hi\"", true},    {"wow!", true}, {"blank ", true}, {"", false}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewAlbumChoices::checkProjectNameForValidity(c.name), c.unusable);
    }
    EXPECT_EQ(NewAlbumChoices::displayUnits(0), "Pixel");
    EXPECT_EQ(NewAlbumChoices::displayUnits(1), "Inch");
    EXPECT_EQ(NewAlbumChoices::displayUnits(2), "mm");
    EXPECT_EQ(NewAlbumChoices::displayUnits(3), "cm");
    // A unit number past the known four gives an empty text, not a default unit.
    EXPECT_EQ(NewAlbumChoices::displayUnits(4), "");
}

// Every picture that the shipped configuration names is shipped beside it, so that the chooser
// shows a picture on every button of a fresh installation.
TEST(NewAlbumChoices, TheShippedConfigurationNamesOnlyShippedPictures)
{
    CConfigAlbumData config;
    ASSERT_TRUE(config.loadConfigData(jorv::test::resourcesPath("AlbumConfiguration.txt")));
    const NewAlbumChoices choices(config);
    QStringList pictures;
    // Both groups are walked so that print formats are covered as well as photobooks.
    for (const bool photobooks : {true, false}) {
        for (const int format : choices.formatsOfGroup(photobooks)) {
            pictures << "config_files/FormatIcon/" + choices.formatPicture(format)
                     << "config_files/FormatIcon/" + choices.formatMouseOverPicture(format);
            // Cover types refer to their format by name, not by index, so the name is read from
            // the record first.
            const QString name = config.formatArray()[format].value("FORMAT_NAME");
            for (const albumsetup::CoverTypeChoice& type : choices.coverTypesOf(name))
                pictures << "config_files/CoverTypeIcon/" + type.normalPicture
                         << "config_files/CoverTypeIcon/" + type.mouseOverPicture
                         << "config_files/CoverTypeIcon/" + type.selectedPicture;
        }
    }
    for (const ConfigRecord& album : config.albumArray()) {
        // Bar code paths are reduced to a file name, because the pictures lie together in one
        // folder whatever the configured path says.
        pictures << "BarCode/" + albumsetup::barCodeFileName(album.value("BarCodePath"));
        for (const albumsetup::CoverStyleChoice& style :
             NewAlbumChoices::coverStyles(album.value("CoverStyle")))
            pictures << "config_files/CoverStyleIcon/" + choices.coverStylePicture(style.name);
    }
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        // Testing for a file, not for mere existence, matters: a record without a picture adds an
        // empty name, the path then ends at the icon folder, and that folder exists.
        EXPECT_TRUE(QFileInfo(jorv::test::resourcesPath(picture)).isFile());
    }
}

} // namespace
