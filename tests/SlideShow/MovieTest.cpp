// The slide-show movie, checked with ffprobe: codec, container, frame timing, the sound track
// and the archive in the movie's metadata.
#include "SlideShow/MovieMetadata.h"
#include "SlideShow/SlideShowMovie.h"

#include "SlideShowFixtures.h"
#include "TestFiles.h"

#include "platform/Fs.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace slideshowtest;
using slideshow::MovieRequest;
using slideshow::readWtraArchive;
using slideshow::writeSlideShowMovie;

namespace {

// Writes real movies into a temporary folder and checks what came out, by asking ffprobe, by
// decoding with ffmpeg or by reading the bytes back. SetUp makes three one-colour pages, request()
// turns the first few into a MovieRequest, and the tests change that request before handing it to
// writeSlideShowMovie. Requests made by request() name the same Show.mov, so a second movie within
// a test meets the first one on disk. The folder belongs to the fixture object, so tests share no
// files.
class MovieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 3; ++i)
            frames << writeFrame(dir.filePath(QStringLiteral("Page %1.jpg").arg(i + 1)),
                                 QColor::fromHsv(i * 100, 200, 200));
    }
    // Takes at most the three pages of SetUp, since mid() stops at the end of the list; zero gives
    // no frames, for a test that adds its own. The page count in the archive is the argument,
    // whatever is done to the frames later.
    MovieRequest request(int pages, const QString& audio = {})
    {
        MovieRequest r;
        r.frames = frames.mid(0, pages);
        r.audioPath = audio;
        r.archive = movieArchive(QStringLiteral("Album"), pages).bytes();
        r.outputPath = dir.filePath(QStringLiteral("Show.mov"));
        return r;
    }
    QTemporaryDir dir;
    QStringList frames;
};

} // namespace

TEST_F(MovieTest, OnePageLastsFiveSecondsAsMpeg4InMov)
{
    if (!jorv::test::requireTool("ffprobe", "to examine the movie"))
        return;
    const auto result = writeSlideShowMovie(request(1));
    ASSERT_TRUE(result.written) << result.error.toStdString();
    const Probe p = probe(dir.filePath(QStringLiteral("Show.mov")));
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.format.contains(QLatin1String("mov"))) << p.format.toStdString();
    EXPECT_EQ(p.video[QStringLiteral("codec_name")].toString(), QStringLiteral("mpeg4"));
    EXPECT_EQ(p.video[QStringLiteral("codec_tag_string")].toString(), QStringLiteral("mp4v"));
    EXPECT_EQ(p.video[QStringLiteral("width")].toInt(), 64);
    // A page stands for five seconds, so one page makes a 5.0 s stream.
    EXPECT_NEAR(streamDuration(p.video), 5.0, 0.001);
    EXPECT_TRUE(p.audio.isEmpty()) << "no audio, no sound track";
    // Nothing but the movie is left in the folder, readable as any file the user saves.
    EXPECT_FALSE(QDir(dir.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden).size());
    EXPECT_EQ(jorv::test::modeOf(dir.filePath(QStringLiteral("Show.mov"))),
              platform::Fs::defaultFileMode());
}

TEST_F(MovieTest, SoundSpansTheFramesWhetherCutOrPadded)
{
    if (!jorv::test::requireTool("ffmpeg", "to make the sound fixtures")
        || !jorv::test::requireTool("ffprobe", "to examine the movie"))
        return;
    // Two pages last 10 s, so the 2 s tone leaves 8 s to fill; three pages last 15 s, so the 23 s
    // tone loses its last 8 s.
    const struct {
        double toneSeconds;
        int pages;
    } cases[] = {{2.0, 2}, {23.0, 3}};
    for (const auto& c : cases) {
        const QString tone = makeTone(dir.filePath(QStringLiteral("tone%1.wav").arg(c.toneSeconds)),
                                      c.toneSeconds);
        const auto result = writeSlideShowMovie(request(c.pages, tone));
        ASSERT_TRUE(result.written) << result.error.toStdString();
        EXPECT_FALSE(result.soundSkipped);
        const Probe p = probe(dir.filePath(QStringLiteral("Show.mov")));
        ASSERT_FALSE(p.audio.isEmpty()) << "tone of " << c.toneSeconds;
        EXPECT_NEAR(streamDuration(p.video), 5.0 * c.pages, 0.001);
        // The sound may miss the end of the pictures by 50 ms, which is 2205 samples at 44100 Hz;
        // the pictures themselves are held to 1 ms.
        EXPECT_NEAR(streamDuration(p.audio), 5.0 * c.pages, 0.05) << "tone of " << c.toneSeconds;
        EXPECT_EQ(p.audio[QStringLiteral("sample_rate")].toString(), QStringLiteral("44100"));
    }
}

TEST_F(MovieTest, UndecodableSoundGivesAMovieWithoutSoundTrack)
{
    if (!jorv::test::requireTool("ffprobe", "to examine the movie"))
        return;
    // A MIDI file: the audio libraries do not decode it.
    const QString midi = dir.filePath(QStringLiteral("tune.mid"));
    writeBytes(midi, QByteArray::fromHex("4d546864000000060000000100604d54726b0000000400ff2f00"));
    const auto result = writeSlideShowMovie(request(1, midi));
    ASSERT_TRUE(result.written) << result.error.toStdString();
    // Sound that cannot be decoded does not fail the movie: it is written, and this flag is how
    // the caller learns that the track was left out.
    EXPECT_TRUE(result.soundSkipped);
    const Probe p = probe(dir.filePath(QStringLiteral("Show.mov")));
    EXPECT_TRUE(p.audio.isEmpty());
    EXPECT_NEAR(streamDuration(p.video), 5.0, 0.001);
}

TEST_F(MovieTest, TheArchiveReadsBackFromTheMetadata)
{
    // The second path names a file that was never made. A missing sound must neither stop the
    // movie nor cost it the archive.
    for (const QString& audio : {QString(), dir.filePath(QStringLiteral("none.mp3"))}) {
        const MovieRequest r = request(3, audio);
        ASSERT_TRUE(writeSlideShowMovie(r).written);
        const auto archive = readWtraArchive(r.outputPath);
        ASSERT_TRUE(archive);
        // Compared byte for byte, so padding or a cut at either end would show.
        EXPECT_EQ(*archive, r.archive);
    }
}

TEST_F(MovieTest, AFailedMovieLeavesTheExistingOneAndNoScraps)
{
    const MovieRequest good = request(1);
    ASSERT_TRUE(writeSlideShowMovie(good).written);
    const QByteArray before = readBytes(good.outputPath);
    MovieRequest stopped = request(3);
    int asked = 0;
    // The first question is answered with true and the second with false, so the writer is stopped
    // after it has begun, not before.
    stopped.running = [&] { return ++asked < 2; };
    EXPECT_FALSE(writeSlideShowMovie(stopped).written);
    EXPECT_EQ(readBytes(good.outputPath), before);
    MovieRequest nowhere = request(1);
    // The folder "missing" is never created, so the output has nowhere to go.
    nowhere.outputPath = dir.filePath(QStringLiteral("missing/Show.mov"));
    EXPECT_FALSE(writeSlideShowMovie(nowhere).written);
    // Hidden files are listed too, or a scrap whose name starts with a dot would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(MovieTest, UnreadableFramesShowBlackForTheirTime)
{
    if (!jorv::test::requireTool("ffprobe", "to examine the movie"))
        return;
    MovieRequest r = request(2);
    // The frames become page 1, the missing file, page 2. A frame that cannot be read keeps its
    // place and its time: 3 x 5 s = 15 s, where dropping it would give 10 s.
    r.frames.insert(1, dir.filePath(QStringLiteral("gone.jpg")));
    ASSERT_TRUE(writeSlideShowMovie(r).written);
    EXPECT_NEAR(streamDuration(probe(r.outputPath).video), 15.0, 0.001);
}

TEST_F(MovieTest, DamagedMetadataIsRefused)
{
    const MovieRequest r = request(1);
    ASSERT_TRUE(writeSlideShowMovie(r).written);
    const QByteArray movie = readBytes(r.outputPath);
    // An atom starts with a four-byte size followed by its four-letter type, so the atom begins 4
    // bytes before the name found. A name that is absent gives -1 - 4 = -5, which the check on
    // udta below catches.
    const qsizetype udta = movie.lastIndexOf("udta") - 4;
    // Searched after the user data: the archive itself holds "NS.keys".
    const qsizetype keys = movie.indexOf("keys", udta) - 4;
    const qsizetype ilst = movie.indexOf("ilst", udta) - 4;
    const qsizetype moov = movie.lastIndexOf("moov") - 4;
    ASSERT_GT(udta, 0);
    // Overwrites bytes in a copy of the movie without changing its length, so the offsets found
    // above hold for each case.
    auto with = [&](qsizetype at, const QByteArray& bytes) {
        QByteArray m = movie;
        m.replace(at, bytes.size(), bytes);
        return m;
    };
    // Steps over the ilst header (8), the header of its first item (8) and the head of the data
    // atom inside (16) to the value. Atom sizes are big-endian, but this length is little-endian.
    // The check proves the offset before the damaged cases rely on it.
    const QByteArray length = movie.mid(ilst + 8 + 8 + 16, 4);
    ASSERT_EQ(qFromLittleEndian<std::uint32_t>(length.constData()),
              std::uint32_t(r.archive.size()));

    // Offsets in the keys atom: the entry count is at 12, the first entry's size at 16 and its
    // name at 24. In ilst, 8 is the first item's size and 12 its key number. An item with a
    // four-byte value takes 8 + 16 + 4 = 28 bytes, and 0x1B claims 27. A 32-bit size of 1 means
    // that a 64-bit size follows the type. The byte strings carry their lengths because they
    // contain zeros.
    const struct {
        const char* fault;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"cut before the metadata", movie.left(udta)},
        {"cut inside the archive", movie.left(movie.size() - 10)},
        {"movie atom larger than the file", with(moov, QByteArray("\x7F\xFF\xFF\xFF", 4))},
        {"movie atom of 64-bit size past the file",
         with(moov, QByteArray("\x00\x00\x00\x01moov\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 16))},
        {"atom smaller than its header", with(udta, QByteArray("\x00\x00\x00\x04", 4))},
        {"huge key count", with(keys + 12, QByteArray("\x7F\xFF\xFF\xFF", 4))},
        {"key entry of size zero", with(keys + 16, QByteArray("\x00\x00\x00\x00", 4))},
        {"item of an unknown key", with(ilst + 12, QByteArray("\x00\x00\x00\x09", 4))},
        {"length item of other size", with(ilst + 8, QByteArray("\x00\x00\x00\x1B", 4))},
        {"length beyond the archive", with(ilst + 8 + 8 + 16, QByteArray("\xFF\xFF\xFF\x7F", 4))},
        {"keys of another name", with(keys + 24, QByteArray("wtrb", 4))},
        {"not a movie", QByteArray(4096, 'x')},
    };
    for (const auto& c : cases) {
        // QBuffer wants a pointer to a changeable array and the cases are const, hence the copy.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(readWtraArchive(buffer)) << c.fault;
    }
    // Any cut and any flipped byte of the metadata: no crash.
    for (qsizetype cut = udta; cut < movie.size(); ++cut) {
        QByteArray bytes = movie.left(cut);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        (void)readWtraArchive(buffer);
    }
    for (qsizetype at = udta; at < movie.size(); ++at) {
        QByteArray bytes = movie;
        // Flipping the top bit turns a small big-endian size into one of 2 GB or more when it hits
        // the first byte. The result is not checked, as a flip within the archive's contents may
        // still read back.
        bytes[at] = char(bytes[at] ^ 0x80);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        (void)readWtraArchive(buffer);
    }
}

TEST_F(MovieTest, FramesComeInTheirOrderWithTheirPictures)
{
    // Read ahead of the encoder and cut into slices for the cores, the frames must still be the
    // pages in their order: each decoded frame shows its page's colour, a missing page black.
    if (!jorv::test::requireTool("ffmpeg", "to decode the movie"))
        return;
    const QList<QColor> colours = {Qt::red,  Qt::green,   Qt::blue,          QColor(250, 200, 40),
                                   Qt::cyan, Qt::magenta, QColor(90, 90, 90)};
    MovieRequest r = request(0);
    for (int i = 0; i < colours.size(); ++i)
        r.frames << writeFrame(dir.filePath(QStringLiteral("Colour %1.jpg").arg(i)), colours[i],
                               {320, 240});
    // Makes eight frames of the seven colours: the missing page is number 3, and colours 3 to 6
    // move to frames 4 to 7.
    r.frames.insert(3, dir.filePath(QStringLiteral("gone.jpg")));
    ASSERT_TRUE(writeSlideShowMovie(r).written);
    const QString decoded = dir.filePath(QStringLiteral("decoded"));
    QDir().mkpath(decoded);
    // With passthrough ffmpeg writes each decoded frame once. Otherwise it could repeat or drop
    // frames to keep a steady rate, and the pictures would no longer match the pages one to one.
    ASSERT_TRUE(jorv::test::runTool(
        "ffmpeg",
        {"-v", "error", "-i", r.outputPath, "-fps_mode", "passthrough", decoded + "/f%02d.png"}));
    // The two-digit numbers make the order by name the order of the frames.
    const QStringList pictures = QDir(decoded).entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pictures.size(), r.frames.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage frame(decoded + u'/' + pictures[i]);
        ASSERT_EQ(frame.size(), QSize(320, 240));
        // Past the missing page the colour lies one index lower: frame 5 shows colours[4], cyan.
        const QColor expected = i == 3 ? QColor(Qt::black) : colours[i < 3 ? i : i - 1];
        // The centre and two opposite corners, 8 pixels in from the edges (319 - 8 = 311, 239 - 8
        // = 231), so a misplaced slice at the top or bottom shows.
        for (const QPoint at : {QPoint(8, 8), QPoint(160, 120), QPoint(311, 231)}) {
            const QColor got = frame.pixelColor(at);
            // JPEG and MPEG-4 both lose a little colour, hence the margin of 12.
            EXPECT_NEAR(got.red(), expected.red(), 12) << i;
            EXPECT_NEAR(got.green(), expected.green(), 12) << i;
            EXPECT_NEAR(got.blue(), expected.blue(), 12) << i;
        }
    }
}
