// The previous and default fills the fill-effect dialog stores: every key it writes, per object
// kind and brush type, and the gradient type codes.
#include "panels/dialogs/FillSettings.h"

#include "fakes/PanelDialogFakes.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace jorv::test;

namespace {

// Both colours are fixed so that the tables below can spell out the results: the start colour
// gives qcolor(1, 0.5f, 0) in the dictionary and 255, 127, 0 in the profile, the end colour
// qcolor(0, 0, 1) and 0, 0, 255. Brush 1 is solid, 2 a texture, 3 the gradient that heeds toCenter
// and 4 the linear one.
ClrPicker fill(std::int32_t brush, std::int32_t linear = 0, std::uint8_t toCenter = 0,
               const QString& path = {})
{
    ClrPicker f;
    f.m_StartColor = {1.0f, 0.5f, 0.0f, 1.0f};
    f.m_EndColor = {0.0f, 0.0f, 1.0f, 1.0f};
    f.m_BrushType = brush;
    f.m_linearFillMode = linear;
    f.m_bToCenter = toCenter;
    f.m_fileName = path;
    return f;
}

// Expected colours have to be made from floats. QColor keeps 16 bits a channel, so the green of
// fromRgbF(0.5) equals neither that of the integer 127 nor that of 128.
QColor qcolor(float r, float g, float b)
{
    return QColor::fromRgbF(r, g, b, 1.0f);
}

} // namespace

TEST(GradientTypeCode, FollowsTheDirection)
{
    struct Row {
        std::int32_t brush;
        std::int32_t linear;
        std::uint8_t toCenter;
        int code;
    };
    // With brush 4 the modes 1, 0 and 2 have codes of their own, and the other values tried, -1
    // and 7 included, fall to 9004. With brush 3 the toCenter flag decides between 9005 and 9006,
    // and the linear mode 2 in the last row must not matter.
    for (const Row& row :
         {Row{4, 1, 0, 9001}, Row{4, 0, 0, 9002}, Row{4, 2, 0, 9003}, Row{4, 3, 0, 9004},
          Row{4, 7, 0, 9004}, Row{4, -1, 0, 9004}, Row{3, 0, 0, 9005}, Row{3, 2, 1, 9006}})
        EXPECT_EQ(gradientTypeCode(fill(row.brush, row.linear, row.toCenter)), row.code)
            << row.brush << ' ' << row.linear << ' ' << int(row.toCenter);
}

TEST(ProfileChannel, TruncatesTowardZero)
{
    EXPECT_EQ(profileChannel(1.0f), 255);
    // 0.5 * 255 = 127.5 and 0.999 * 255 = 254.7; rounding would give 128 and 255 instead.
    EXPECT_EQ(profileChannel(0.5f), 127);
    EXPECT_EQ(profileChannel(0.0f), 0);
    EXPECT_EQ(profileChannel(0.999f), 254);
}

// What Apply leaves in the settings dictionary.
struct PreviousCase {
    // Also becomes the name of the generated test, so it may hold only letters, digits and
    // underscores and must be unique among the cases.
    const char* name;
    std::uint32_t kind;
    ClrPicker fill;
    // What the dictionary holds beforehand, so that a case can show whether an old path is
    // overwritten or survives.
    QHash<QString, QVariant> before;
    QHash<QString, QVariant> after;
};

class PreviousSettings : public testing::TestWithParam<PreviousCase> {};

TEST_P(PreviousSettings, StoresExactlyTheKeysOfTheKind)
{
    PanelDialogScope scope;
    const PreviousCase& c = GetParam();
    scope.settings.values = c.before;
    // The call is given no target: it writes into the dictionary that scope has put in place, so
    // scope has to exist first. Comparing the whole dictionary afterwards also catches a key too
    // many.
    FillSettings::SetPreviousSettings(c.kind, c.fill);
    EXPECT_EQ(scope.settings.values, c.after);
}

// The stored mode is 0 for solid, 1 for both kinds of gradient and 2 for a texture. A background
// texture stores nothing, not even its mode. Without a path, text overwrites the old file name
// with an empty one, while shapes leave it. Keys are compared letter by letter, "Soild" included,
// so a key changed on one side alone fails here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviousSettings,
    testing::Values(
        PreviousCase{"BackgroundSolid",
                     kFillBackground,
                     fill(1),
                     {},
                     {{"PrevFillModeForBG", 0}, {"PrevSoildColorForBG", qcolor(1, 0.5f, 0)}}},
        PreviousCase{"BackgroundGradient",
                     kFillBackground,
                     fill(4, 1),
                     {},
                     {{"PrevFillModeForBG", 1},
                      {"PrevGradientFillTypeForBG", 9001},
                      {"PrevStartColorForBG", qcolor(1, 0.5f, 0)},
                      {"PrevEndColorForBG", qcolor(0, 0, 1)}}},
        PreviousCase{
            "BackgroundTextureStoresNothing", kFillBackground, fill(2, 0, 0, "/t.jpg"), {}, {}},
        PreviousCase{"TextSolid",
                     kFillText,
                     fill(1),
                     {},
                     {{"PrevFillModeForTEXT", 0}, {"PrevSoildColorForTEXT", qcolor(1, 0.5f, 0)}}},
        PreviousCase{"TextTextureWithoutPath",
                     kFillText,
                     fill(2),
                     {{"PrevTextureFileNameInText", "/old.jpg"}},
                     {{"PrevFillModeForTEXT", 2}, {"PrevTextureFileNameInText", ""}}},
        PreviousCase{"ShapesFromCorners",
                     kFillShapes,
                     fill(3, 0, 1),
                     {},
                     {{"PrevFillModeForSHAPES", 1},
                      {"PrevGradientFillTypeForSHAPES", 9006},
                      {"PrevStartColorForSHAPES", qcolor(1, 0.5f, 0)},
                      {"PrevEndColorForSHAPES", qcolor(0, 0, 1)}}},
        PreviousCase{"ShapesTexture",
                     kFillShapes,
                     fill(2, 0, 0, "/t.jpg"),
                     {},
                     {{"PrevFillModeForSHAPES", 2}, {"PrevTextureFileNameInShapes", "/t.jpg"}}},
        PreviousCase{"ShapesTextureWithoutThumbnailKeepsThePath",
                     kFillShapes,
                     fill(2),
                     {{"PrevTextureFileNameInShapes", "/old.jpg"}},
                     {{"PrevFillModeForSHAPES", 2}, {"PrevTextureFileNameInShapes", "/old.jpg"}}},
        PreviousCase{"SingleColourStoresNothing", kFillSingleColor, fill(1), {}, {}}),
    [](const testing::TestParamInfo<PreviousCase>& info) { return std::string(info.param.name); });

// What Set-default leaves in the profile and the dictionary.
struct DefaultCase {
    const char* name;
    // Slots 3 and 10 each have a colour key of their own and take just the start colour, even from
    // a gradient; 0 and 11 store the defaults of the kind.
    int slot;
    std::uint32_t kind;
    ClrPicker fill;
    // The value 6 sends the text defaults to the section of kPage; the background defaults stay in
    // kFill even then.
    int thumbOpenMode;
    QHash<QString, QVariant> profile;
    QHash<QString, QVariant> dictionary;
    // False for the slots with a colour key of their own: there the host's last background must
    // stay unset.
    bool lastBackground;
};

class DefaultSettings : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultSettings, StoresTheSlotOrTheKindsDefaults)
{
    PanelDialogScope scope;
    const DefaultCase& c = GetParam();
    FillSettings::SetDefaultSettings(c.slot, c.kind, c.fill, c.thumbOpenMode, *scope.host);
    EXPECT_EQ(scope.controller->profile, c.profile);
    EXPECT_EQ(scope.settings.values, c.dictionary);
    ASSERT_EQ(scope.host->lastBg.has_value(), c.lastBackground);
}

namespace {

QHash<QString, QVariant> channels(const QString& section, const QString& prefix, int r, int g,
                                  int b)
{
    return {{section + '/' + prefix + 'R', r},
            {section + '/' + prefix + 'G', g},
            {section + '/' + prefix + 'B', b}};
}

QHash<QString, QVariant> merged(std::initializer_list<QHash<QString, QVariant>> parts)
{
    QHash<QString, QVariant> out;
    // A key in a later part would replace the same key of an earlier one; the cases pass parts
    // without common keys.
    for (const auto& part : parts)
        out.insert(part);
    return out;
}

const QString kFill = QStringLiteral("DefaultFillStyle");
const QString kPage = QStringLiteral("DefaultPageFillStyle");

} // namespace

// A solid or gradient default goes to both stores: the shapes case writes fill type 1 and two
// colours to the profile, and code 9006 to the dictionary. A texture writes only its start colour
// to the profile. For text the dictionary then gets mode 2 and the path; for the background it
// gets nothing, though the host's last background is set all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSettings,
    testing::Values(
        DefaultCase{"OutsideOutlineSlot",
                    3,
                    kFillSingleColor,
                    fill(1),
                    2,
                    {},
                    {{"DefaultOutsideOutlineColor", qcolor(1, 0.5f, 0)}},
                    false},
        DefaultCase{"OuterBevelShadowSlot",
                    10,
                    kFillShapes,
                    fill(4),
                    2,
                    {},
                    {{"DefaultShadowColorOuterBevel", qcolor(1, 0.5f, 0)}},
                    false},
        DefaultCase{"BackgroundSolid",
                    0,
                    kFillBackground,
                    fill(1),
                    6,
                    merged({channels(kFill, "BgDefaultStartColor", 255, 127, 0),
                            {{kFill + "/BgDefaultFillType", 0}}}),
                    {{"DefaultFillModeForBG", 0}, {"DefaultSoildColorForBG", qcolor(1, 0.5f, 0)}},
                    true},
        DefaultCase{"BackgroundTextureOnlyTheStartColour",
                    0,
                    kFillBackground,
                    fill(2),
                    2,
                    channels(kFill, "BgDefaultStartColor", 255, 127, 0),
                    {},
                    true},
        DefaultCase{"ShapesFromCorners",
                    0,
                    kFillShapes,
                    fill(3, 0, 1),
                    2,
                    merged({channels(kFill, "ShapeDefaultStartColor", 255, 127, 0),
                            channels(kFill, "ShapeDefaultEndColor", 0, 0, 255),
                            {{kFill + "/ShapeDefaultFillType", 1}}}),
                    {{"DefaultFillModeForSHAPES", 1},
                     {"DefaultGradientFillTypeForSHAPES", 9006},
                     {"DefaultStartColorForSHAPES", qcolor(1, 0.5f, 0)},
                     {"DefaultEndColorForSHAPES", qcolor(0, 0, 1)}},
                    true},
        DefaultCase{
            "TextSolidWithTexturesOpenUsesThePageSection",
            0,
            kFillText,
            fill(1),
            6,
            merged({channels(kPage, "TextDefaultStartColor", 255, 127, 0),
                    {{kPage + "/TextDefaultFillType", 0}}}),
            {{"DefaultFillModeForTEXT", 0}, {"DefaultSoildColorForTEXT", qcolor(1, 0.5f, 0)}},
            true},
        DefaultCase{"TextTexture",
                    11,
                    kFillText,
                    fill(2, 0, 0, "/t.jpg"),
                    2,
                    channels(kFill, "TextDefaultStartColor", 255, 127, 0),
                    {{"DefaultFillModeForTEXT", 2}, {"DefaultTextureFileNameInText", "/t.jpg"}},
                    true},
        DefaultCase{"SingleColourKindOnlyTheLastBackground",
                    0,
                    kFillSingleColor,
                    fill(1),
                    2,
                    {},
                    {},
                    true}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

// The parameterised tests are registered as Cases/DefaultSettings, so this plain test can use the
// bare suite name without clashing with their fixture.
TEST(DefaultSettings, CopiesTheFillIntoTheLastBackground)
{
    PanelDialogScope scope;
    // A linear gradient has no use for the path, yet it has to arrive in the host's record along
    // with the rest.
    ClrPicker f = fill(4, 2, 0, "/t.jpg");
    f.m_nStretch = 1;
    FillSettings::SetDefaultSettings(0, kFillShapes, f, 2, *scope.host);
    ASSERT_TRUE(scope.host->lastBg);
    EXPECT_EQ(scope.host->lastBg->m_BrushType, 4);
    EXPECT_EQ(scope.host->lastBg->m_linearFillMode, 2);
    EXPECT_EQ(scope.host->lastBg->m_fileName, QStringLiteral("/t.jpg"));
    EXPECT_EQ(scope.host->lastBg->m_nStretch, 1);
    EXPECT_EQ(scope.host->lastBg->m_EndColor, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(PreviousSettings, LastTextureCategoryOfTextAndShapes)
{
    PanelDialogScope scope;
    scope.settings.values = {{"PrevDrawerForTextureInText", 4},
                             {"PrevDrawerForTextureInShapes", 5}};
    EXPECT_EQ(FillSettings::GetPreviousSettings(kFillText).toInt(), 4);
    EXPECT_EQ(FillSettings::GetPreviousSettings(kFillShapes).toInt(), 5);
    // The background yields no category. isValid is tested because toInt would turn a missing
    // value into 0, which looks like an index.
    EXPECT_FALSE(FillSettings::GetPreviousSettings(kFillBackground).isValid());
}
