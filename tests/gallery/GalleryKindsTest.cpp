// The gallery's table of content kinds and the placeholder rule.
#include "gallery/GalleryKinds.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace gallery;

namespace {

// Checks the tables that turn a stored library number, a button tag or a raw kind number into a
// content kind and its category group, and the rule that recognises placeholder pictures by path.
// A table row goes from the stored number through kindFromLastLibrary() to kindInfo(), and the
// record found there is compared field by field. The tests share no state, so they can run in any
// order.
struct KindCase {
    int stored;
    ContentKind kind;
    int group;
    const char* addImage;
    int galleryMode;
};

class StoredKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(StoredKind, ChoosesTheKindItsGroupAddPictureAndGalleryMode)
{
    const KindCase& c = GetParam();
    const KindInfo& info = kindInfo(kindFromLastLibrary(c.stored));
    EXPECT_EQ(info.kind, c.kind);
    EXPECT_EQ(info.group, c.group);
    EXPECT_STREQ(info.addImage, c.addImage);
    EXPECT_EQ(info.galleryMode, c.galleryMode);
    // Goes back from the kind's own integer value to the group, so the enum's values and both
    // lookups have to agree: Backgrounds, stored as 6, must give 2 either way.
    EXPECT_EQ(groupOfKind(int(info.kind)), c.group);
}

// Values that are not a kind of the panel (nothing stored, projects, textures, slide shows,
// nonsense) show photos.
INSTANTIATE_TEST_SUITE_P(Table, StoredKind,
                         ::testing::Values(KindCase{1, ContentKind::Photos, 3, "Add_Photo", 0},
                                           KindCase{2, ContentKind::Cliparts, 4, "Add_CLipart", 1},
                                           KindCase{3, ContentKind::Frames, 8, "Add_Frame", 2},
                                           KindCase{4, ContentKind::Masks, 7, "Add_Mask", 3},
                                           KindCase{6, ContentKind::Backgrounds, 2, "Add_BG", 4},
                                           KindCase{0, ContentKind::Photos, 3, "Add_Photo", 0},
                                           KindCase{5, ContentKind::Photos, 3, "Add_Photo", 0},
                                           KindCase{7, ContentKind::Photos, 3, "Add_Photo", 0},
                                           KindCase{8, ContentKind::Photos, 3, "Add_Photo", 0},
                                           KindCase{-3, ContentKind::Photos, 3, "Add_Photo", 0}));

TEST(ContentGroups, FollowTheCategoryListsNumbering)
{
    // The index is the kind number. Kind 5 has its own group 11 here, although a stored 5 falls
    // back to Photos.
    const int expected[] = {0, 3, 4, 8, 7, 11, 2, 6, 12, 0};
    for (int kind = 0; kind <= 9; ++kind)
        EXPECT_EQ(groupOfKind(kind), expected[kind]) << "kind " << kind;
}

TEST(ContentKindTags, NameTheFiveKindButtons)
{
    EXPECT_EQ(kindFromTag(1), ContentKind::Photos);
    // Tags are not stored numbers: tag 5 means Backgrounds, which is stored as 6.
    EXPECT_EQ(kindFromTag(5), ContentKind::Backgrounds);
    for (int tag : {0, 6, 7, 14, 20})
        EXPECT_FALSE(kindFromTag(tag).has_value()) << "tag " << tag;
}

TEST(PlaceholderPictures, AreTheTwoPicturesBesideTheProgramsWhateverTheirCase)
{
    const QString programs = QStringLiteral("/opt/jorv/bin");
    struct Case {
        const char* file;
        bool placeholder;
    } cases[] = {
        {"/opt/jorv/bin/H.jpg", true},
        {"/opt/jorv/bin/V.jpg", true},
        {"/opt/jorv/bin/h.JPG", true},
        {"/opt/jorv/bin/v.Jpg", true},
        {"/opt/jorv/bin/./H.jpg", true},
        {"/opt/jorv/bin/W.jpg", false},
        {"/opt/jorv/H.jpg", false},
        {"/home/me/Pictures/H.jpg", false},
        {"", false},
    };
    // The folder counts as well as the name: H.jpg one level up is refused, while "/./" in a path
    // must not hide a match.
    for (const Case& c : cases)
        EXPECT_EQ(isPlaceholderPicture(programs, QString::fromUtf8(c.file)), c.placeholder)
            << c.file;
}

} // namespace
