// The colour-balance panel: ready tones, greyscale, the two resets, clamped entries, single-value
// releases, and tone files saved and loaded through it.
#include "EffectPanelFixture.h"

#include "TestEnvironment.h"

#include "effects/records/EffectPropertyIds.h"
#include "panels/effects/QUBColorBalanceBoxController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/ToneFile.h"
#include "platform/Alert.h"

#include <QFile>
#include <QTemporaryDir>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
using panels::ToneFile;
namespace P = EffectProperty;

namespace {

// Drives the colour-balance panel as a user would, through its buttons, sliders, entries and tone
// files, and checks both the photos and the panel's own values. Photos are added by the shared
// fixture, and a change made in the panel is written to them. In these tests actions() rises by
// one per photo for each change, and undo() returns the number of photos taken back. Properties
// set straight on a photo don't count as actions, which lets tests prepare a state freely;
// setValue then loads that state into the panel.
constexpr unsigned kColourIds[] = {P::ColorCyanRed, P::ColorMagentaGreen, P::ColorYellowBlue};
constexpr unsigned kAdjustmentIds[] = {P::ColorBrightness, P::ColorContrast, P::ColorGamma};

class ColorBalancePanelTest : public EffectPageTest {
protected:
    // The base set-up runs first, and the controls are set up before a test touches them.
    void SetUp() override
    {
        EffectPageTest::SetUp();
        panel = std::make_unique<QUBColorBalanceBoxController>();
        panel->setControls(true);
    }
    // Results follow the order of the ids passed in, so expected vectors must list their numbers
    // in that same order.
    std::vector<int> values(const CPaintObj& object, std::initializer_list<unsigned> ids) const
    {
        std::vector<int> read;
        for (unsigned id : ids)
            read.push_back(object.getIntPropertyValue(id));
        return read;
    }
    std::unique_ptr<QUBColorBalanceBoxController> panel;
    // Googletest builds a new fixture for each test, so tone files from one test can't be seen by
    // another; the folder is deleted with the fixture.
    QTemporaryDir folder;
};

TEST_F(ColorBalancePanelTest, ReadyTonesTurnGreyscaleOnAndShiftOneAxis)
{
    struct Case {
        int tone;
        std::vector<int> colour;
    };
    // Colours are listed as cyan-red, magenta-green, yellow-blue. Tones 1 to 3 add 36 along those
    // axes in order, and 4 to 6 take 36 away in reverse order, so tones n and 7 - n are opposites:
    // 3 gives +36 on yellow-blue and 4 gives -36.
    const Case cases[] = {
        {1, {36, 0, 0}},  {2, {0, 36, 0}},  {3, {0, 0, 36}},
        {4, {0, 0, -36}}, {5, {0, -36, 0}}, {6, {-36, 0, 0}},
    };
    const auto photos = addPhotos(2);
    // Non-zero brightness and gamma make it visible if a ready tone touches the adjustments.
    for (const auto& photo : photos) {
        photo->setProperty(P::ColorBrightness, 12);
        photo->setProperty(P::ColorGamma, -3);
    }
    for (const Case& c : cases) {
        // Tones count from 1 but the button array from 0.
        panel->otlRT[std::size_t(c.tone - 1)]->click();
        for (const auto& photo : photos) {
            EXPECT_EQ(photo->getIntPropertyValue(P::ColorGreyscale), 1) << c.tone;
            EXPECT_EQ(values(*photo, {P::ColorCyanRed, P::ColorMagentaGreen, P::ColorYellowBlue}),
                      c.colour)
                << c.tone;
            EXPECT_EQ(values(*photo, {P::ColorBrightness, P::ColorContrast, P::ColorGamma}),
                      (std::vector<int>{12, 0, -3}))
                << c.tone;
        }
        EXPECT_TRUE(panel->otlGrayscale->isChecked()) << c.tone;
        EXPECT_EQ(panel->value(panel->m_nBlue), c.colour[2]) << c.tone;
        // One undo takes back both photos, and also returns them to their starting state before
        // the next tone is tried.
        EXPECT_EQ(undo(), 2) << c.tone;
    }
}

TEST_F(ColorBalancePanelTest, GreyscaleOnClearsTheTintAndOffKeepsItCleared)
{
    const auto photo = addPhoto();
    photo->setProperty(P::ColorCyanRed, 20);
    // The tint was set behind the panel's back, so the panel has to load it before the button is
    // used.
    panel->setValue(photo.get());
    panel->btnGrayScaleClk();
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorGreyscale), 1);
    for (unsigned id : kColourIds)
        EXPECT_EQ(photo->getIntPropertyValue(id), 0);
    EXPECT_EQ(panel->value(panel->m_nRed), 0);
    // The second click only turns greyscale off. The tint of 20 that the first click cleared isn't
    // brought back.
    panel->btnGrayScaleClk();
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorGreyscale), 0);
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorCyanRed), 0);
    EXPECT_FALSE(panel->otlGrayscale->isChecked());
    EXPECT_EQ(actions(), 2);
}

TEST_F(ColorBalancePanelTest, TheColourResetTurnsGreyscaleOffTheAdjustmentsResetDoesNot)
{
    const auto photo = addPhoto();
    // Run before each reset, because the first reset zeroes the adjustments and the second must
    // start from the full state again.
    const auto prepare = [&] {
        for (unsigned id : kColourIds)
            photo->setProperty(id, 15);
        for (unsigned id : kAdjustmentIds)
            photo->setProperty(id, 5);
        photo->setProperty(P::ColorGreyscale, 1);
        panel->setValue(photo.get());
    };
    prepare();
    panel->otlAdjustmentsReset->click();
    for (unsigned id : kAdjustmentIds)
        EXPECT_EQ(photo->getIntPropertyValue(id), 0);
    // The adjustments reset leaves the tint at 15 and greyscale on.
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorCyanRed), 15);
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorGreyscale), 1);
    EXPECT_TRUE(panel->otlGrayscale->isChecked());

    prepare();
    panel->otlColourReset->click();
    for (unsigned id : kColourIds)
        EXPECT_EQ(photo->getIntPropertyValue(id), 0);
    // The colour reset leaves brightness at 5 but switches greyscale off along with the tint.
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorBrightness), 5);
    EXPECT_EQ(photo->getIntPropertyValue(P::ColorGreyscale), 0);
    EXPECT_FALSE(panel->otlGrayscale->isChecked());
    EXPECT_EQ(actions(), 2);
}

TEST_F(ColorBalancePanelTest, EntriesAreClampedAndWriteOnlyTheirValue)
{
    // Each case gives the panel field, the typed text, the property it writes and the value
    // expected there. Gamma is held to -10 to 10, so 15 becomes 10 and -12 becomes -10; a tint of
    // -150 stops at -100, and 42 is in range and passes unchanged.
    const EntryCase<QUBColorBalanceBoxController> cases[] = {
        {&QUBColorBalanceBoxController::m_nGama, "15", P::ColorGamma, 10},
        {&QUBColorBalanceBoxController::m_nGama, "-12", P::ColorGamma, -10},
        {&QUBColorBalanceBoxController::m_nRed, "-150", P::ColorCyanRed, -100},
        {&QUBColorBalanceBoxController::m_nBright, "42", P::ColorBrightness, 42},
    };
    const auto photo = addPhoto();
    // Contrast acts as a marker: it must still be 9 after entries in other fields.
    photo->setProperty(P::ColorContrast, 9);
    for (const auto& c : cases) {
        expectEntry(*panel, c, *photo);
        EXPECT_EQ(photo->getIntPropertyValue(P::ColorContrast), 9) << c.typed;
    }
}

TEST_F(ColorBalancePanelTest, AContrastReleaseWritesOnlyContrast)
{
    const auto photos = addPhotos(2);
    // Changes the panel's brightness without writing it to the photos. If the release wrote every
    // panel value, the photos would end with brightness 50 instead of 0.
    panel->setControlValue(panel->m_nBright, 50);
    drag(panel->slider(panel->m_nContras), -25);
    release(panel->slider(panel->m_nContras));
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::ColorContrast), -25);
        EXPECT_EQ(photo->getIntPropertyValue(P::ColorBrightness), 0);
    }
    // Drag and release together count once for each of the two photos.
    EXPECT_EQ(actions(), 2);
}

TEST_F(ColorBalancePanelTest, SavingTheExampleToneGivesItsBytes)
{
    // No photo is added: the saved tone comes from the panel's own values.
    panel->setControlValue(panel->m_nBright, 10);
    panel->setControlValue(panel->m_nContras, -5);
    panel->setControlValue(panel->m_nGama, 2);
    panel->setControlValue(panel->m_nGreen, 36);
    panel->m_bIsGreyScale = true;
    const QString path = folder.filePath(QStringLiteral("example.ton"));
    ASSERT_TRUE(panel->saveToneTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 28);
    // Six 32-bit integers, low byte first, are followed by the greyscale flag at offset 24. They
    // run brightness, contrast, gamma, then the three tints: 0a is 10, fb ff ff ff is -5 and 24 is
    // 36. Only these 25 bytes are compared; the last three count towards the size alone.
    EXPECT_EQ(bytes.left(25).toHex(' '),
              QByteArray("0a 00 00 00 fb ff ff ff 02 00 00 00 00 00 00 00 24 00 00 00 00 00 "
                         "00 00 01"));
}

TEST_F(ColorBalancePanelTest, ALoadedToneGoesIntoEveryObjectAsOneStep)
{
    const QString path = folder.filePath(QStringLiteral("tone.ton"));
    // The record's fields are in file order: brightness, contrast, gamma, cyan-red, magenta-green,
    // yellow-blue, greyscale.
    ASSERT_TRUE(ToneFile::write(path, {10, -5, 2, 0, 36, 0, true}));
    const auto photos = addPhotos(3);
    ASSERT_TRUE(panel->loadToneFrom(path));
    for (const auto& photo : photos) {
        EXPECT_EQ(values(*photo,
                         {P::ColorBrightness, P::ColorContrast, P::ColorGamma, P::ColorCyanRed,
                          P::ColorMagentaGreen, P::ColorYellowBlue, P::ColorGreyscale}),
                  (std::vector<int>{10, -5, 2, 0, 36, 0, 1}));
    }
    EXPECT_EQ(panel->value(panel->m_nGreen), 36);
    EXPECT_EQ(actions(), 3);
    // A single undo takes the loaded tone back from all three photos, so magenta-green returns to
    // 0.
    EXPECT_EQ(undo(), 3);
    EXPECT_EQ(photos[0]->getIntPropertyValue(P::ColorMagentaGreen), 0);
}

TEST_F(ColorBalancePanelTest, AShortOrMissingToneIsRefusedAndChangesNothing)
{
    const auto photo = addPhoto();
    QFile shortFile(folder.filePath(QStringLiteral("short.ton")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // A full record is 28 bytes, so 27 is the longest file that is still too short. Its values are
    // all non-zero, so a partial load would show in the photo.
    shortFile.write(ToneFile::encode({50, 50, 5, 50, 50, 50, true}).left(27));
    // Closing flushes the bytes to disk before the panel reads the file.
    shortFile.close();
    // The third path exists but is a folder, which can't be read as a tone.
    const QString cases[] = {shortFile.fileName(), folder.filePath(QStringLiteral("none.ton")),
                             folder.path()};
    for (const QString& path : cases) {
        QStringList alerts;
        // The hook records the alert's text key and answers with the default button. The list is
        // declared before it and so outlives it. Comparing the whole list also catches a second
        // alert.
        platform::AlertTestHook hook([&alerts](const platform::AlertRecord& record) {
            alerts << record.request.textKey;
            return platform::Alert::DefaultReturn;
        });
        EXPECT_FALSE(panel->loadToneFrom(path)) << path.toStdString();
        EXPECT_EQ(alerts, QStringList{QStringLiteral("IDS_TONE_UNREADABLE")}) << path.toStdString();
        EXPECT_EQ(photo->getIntPropertyValue(P::ColorBrightness), 0);
        EXPECT_EQ(actions(), 0);
    }
}

TEST_F(ColorBalancePanelTest, LoadingWithNothingSelectedDoesNothing)
{
    const QString path = folder.filePath(QStringLiteral("tone.ton"));
    ASSERT_TRUE(ToneFile::write(path, {10, -5, 2, 0, 36, 0, true}));
    // The file itself is valid, so the refusal comes from having no photo to apply it to. The
    // panel's own values must stay as they were too.
    EXPECT_FALSE(panel->loadToneFrom(path));
    EXPECT_EQ(panel->value(panel->m_nBright), 0);
    EXPECT_EQ(actions(), 0);
}

} // namespace
