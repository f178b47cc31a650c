// Own formats against damaged files (error, never a crash) and coding on two threads at once.
#include "CodecTestSupport.h"
#include "OwnFormatTestSupport.h"

#include "PictureLib/ownformats/CPictureJRV.h"
#include "PictureLib/ownformats/CPictureQUC.h"
#include "PictureLib/ownformats/CPictureXOL.h"

#include <TestEnvironment.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <thread>

using namespace jorv::test::ownformat_test;

namespace {

// Feeds damaged XOL, QUC and JRV data to the decoders and checks that they return, with a failure
// where one is required. In the table-driven test makeBase writes an intact file, one entry of
// corruptCases edits it in memory, and the result is read as full image, thumbnail and header.
// Tag-based edits find their place through the file's own directory, so they follow a layout
// change. Further tests cover error texts, container loss, files on disk, failing writes and two
// threads coding at once.
constexpr const char* kRobustnessPassword = "R0bust!!";

// Each value pairs a format with a body kind, and makeBase and typeOf both translate it. A new
// value needs a branch in both, or the first would write XOL while the second reports JRV.
enum class Base { XolRows, QucJpeg, JrvRows };

Bytes makeBase(Base base)
{
    auto image = makePicture(30, 20, base == Base::JrvRows);
    setKey(*image, kRobustnessPassword, 1);
    std::uint32_t type = PICTURE_FORMAT_XOL;
    if (base == Base::QucJpeg) {
        image->info.nSaveOption = 1;
        type = PICTURE_FORMAT_QUC;
    } else if (base == Base::JrvRows) {
        // The leaf sits directly under the root, so its 16-byte descriptor follows the root's.
        // Counted from the position in tag 502, its size, position and kind lie at +20, +24 and
        // +28, which the container cases overwrite.
        CCustomFileStructure node;
        CSection leaf;
        std::uint8_t value[5] = {1, 2, 3, 4, 0};
        leaf.SetData(5, value, 5);
        node.Add(&leaf);
        image->SetCustomFileStructure(node);
        type = PICTURE_FORMAT_JRV;
    }
    Bytes file = encode(*image, type);
    // ASSERT would not compile here, since it returns without a value; after a failed EXPECT the
    // caller receives the empty vector.
    EXPECT_FALSE(file.empty());
    return file;
}

std::uint32_t typeOf(Base base)
{
    return base == Base::XolRows ? PICTURE_FORMAT_XOL
        : base == Base::QucJpeg  ? PICTURE_FORMAT_QUC
                                 : PICTURE_FORMAT_JRV;
}

// Overwrites the count, the value or both in one 12-byte directory entry, at +4 and +8; nullopt
// leaves a field as it was. A missing tag fails the test, but the assertion leaves only this
// function, so the caller carries on with unchanged data.
void setTag(Bytes& file, std::uint16_t tag, std::optional<std::uint32_t> count,
            std::optional<std::uint32_t> value)
{
    const auto entry = findTag(file, tag);
    ASSERT_TRUE(entry.has_value()) << tag;
    if (count)
        put32(file, entry->offset + 4, *count);
    if (value)
        put32(file, entry->offset + 8, *value);
}

struct DamagedFileCase {
    const char* name;
    Base base;
    std::function<void(Bytes&)> damage;
    bool fullDecodeFails; // otherwise any result is acceptable, as long as nothing breaks
};

std::vector<DamagedFileCase> corruptCases()
{
    // std::min keeps resize from lengthening the file. Size 12 stops just before the entry count
    // at offset 12, and 100 leaves 2 bytes of the eighth entry, which starts at 14 + 7 * 12 = 98.
    auto truncate = [](std::size_t size) {
        return [size](Bytes& f) { f.resize(std::min(size, f.size())); };
    };
    auto tag = [](std::uint16_t t, std::optional<std::uint32_t> count,
                  std::optional<std::uint32_t> value) {
        return [=](Bytes& f) { setTag(f, t, count, value); };
    };
    // The position is looked up when the damage runs, because it comes from tag 301 of that
    // particular file.
    auto headArea = [](std::uint32_t jpegLength) {
        return [=](Bytes& f) { put32(f, findTag(f, 301)->value + 16, jpegLength); };
    };
    // Offsets count from the start of the thumbnail header: 4 is the width, 8 the height. A write
    // at 12 covers two 16-bit fields, so 0x00000001 leaves the first at 1 and sets the depth
    // behind it to 0.
    auto thumbField = [](std::size_t field, std::uint32_t v) {
        return [=](Bytes& f) { put32(f, findTag(f, 800)->value + field, v); };
    };
    // Entries marked false mostly hit data the main picture can do without, such as the thumbnail
    // or a container node. Tag 301 shows both sides: a count of 0xFFFF may be tolerated, 3 must
    // fail.
    return {
        {"empty", Base::XolRows, truncate(0), true},
        {"magic only", Base::XolRows, truncate(5), true},
        {"header only", Base::XolRows, truncate(12), true},
        {"inside directory", Base::XolRows, truncate(100), true},
        {"inside head area", Base::XolRows, truncate(190), true},
        {"inside thumbnail", Base::XolRows, truncate(220), true},
        {"inside body", Base::XolRows, [](Bytes& f) { f.resize(f.size() - 500); }, true},
        {"last byte missing", Base::XolRows, [](Bytes& f) { f.pop_back(); }, true},
        {"jpeg body cut", Base::QucJpeg, [](Bytes& f) { f.resize(f.size() - 100); }, true},
        {"wrong magic", Base::XolRows, [](Bytes& f) { f[1] = 'Y'; }, true},
        {"magic of another format", Base::JrvRows,
         [](Bytes& f) { std::memcpy(f.data(), "_QUC_", 5); }, true},
        {"directory count lies", Base::XolRows,
         [](Bytes& f) {
             f[12] = 0xFF;
             f[13] = 0xFF;
         },
         true},
        {"directory offset huge", Base::XolRows, [](Bytes& f) { put32(f, 8, 0x7FFFFFF0); }, true},
        {"directory offset negative", Base::XolRows, [](Bytes& f) { put32(f, 8, 0xFFFFFFF0); },
         true},
        {"huge width and height", Base::XolRows,
         [=](Bytes& f) {
             // 65535 * 65535 * 3 is about 12.9 billion bytes, more than 32 bits can hold, so a
             // size computed in 32 bits would come out wrong.
             tag(101, {}, 65535)(f);
             tag(102, {}, 65535)(f);
         },
         true},
        {"zero width", Base::XolRows, tag(101, {}, 0), true},
        {"depth 0", Base::XolRows, tag(103, {}, 0), true},
        {"depth 7", Base::XolRows, tag(103, {}, 7), true},
        {"depth 64", Base::XolRows, tag(103, {}, 64), true},
        {"depth 8", Base::XolRows, tag(103, {}, 8), false},
        {"depth 16", Base::XolRows, tag(103, {}, 16), false},
        {"head block count huge", Base::XolRows, tag(301, 0xFFFF, {}), false},
        {"head block count below 8", Base::XolRows, tag(301, 3, {}), true},
        {"thumbnail count huge", Base::XolRows, tag(800, 0xFFFFFFFF, {}), false},
        {"jpeg length huge", Base::QucJpeg, headArea(0xFFFFFFFF), true},
        {"jpeg length beyond file", Base::QucJpeg,
         [=](Bytes& f) { headArea(static_cast<std::uint32_t>(f.size()))(f); }, true},
        {"jpeg length tiny", Base::QucJpeg, headArea(5), true},
        {"jpeg data garbled", Base::QucJpeg,
         [](Bytes& f) {
             for (std::size_t i = f.size() / 2; i < f.size() / 2 + 64; ++i)
                 f[i] ^= 0xA5;
         },
         false},
        {"rows read as jpeg", Base::XolRows, tag(201, {}, 1), true},
        {"body beyond file", Base::XolRows, tag(999, {}, 0x7FFFFF00), true},
        {"body position negative", Base::XolRows, tag(999, {}, 0x80000000), true},
        {"thumbnail height 0", Base::XolRows, thumbField(8, 0), false},
        {"thumbnail width negative", Base::XolRows, thumbField(4, 0xFFFFFFFF), false},
        {"thumbnail huge", Base::XolRows,
         [=](Bytes& f) {
             thumbField(4, 0x7FFFFFFF)(f);
             thumbField(8, 0x7FFFFFFF)(f);
         },
         false},
        {"thumbnail depth 0", Base::XolRows, thumbField(12, 0x00000001), false},
        {"container count beyond file", Base::JrvRows, tag(502, 0xFFFFFFF0, {}), true},
        {"container count tiny", Base::JrvRows, tag(502, 4, {}), true},
        {"container size tag huge", Base::JrvRows, tag(501, {}, 0xFFFFFFFF), false},
        {"container node size lies", Base::JrvRows,
         [](Bytes& f) { put32(f, findTag(f, 502)->value + 4, 0x7FFFFFFF); }, false},
        {"container child size lies", Base::JrvRows,
         [](Bytes& f) { put32(f, findTag(f, 502)->value + 20, 0xFFFFFF00); }, false},
        {"container child position lies", Base::JrvRows,
         [](Bytes& f) { put32(f, findTag(f, 502)->value + 24, 0); }, false},
        {"container child kind unknown", Base::JrvRows,
         [](Bytes& f) { put32(f, findTag(f, 502)->value + 28, 77); }, false},
    };
}

} // namespace

TEST(OwnFormatCorrupt, DamagedFilesFailWithoutCrashing)
{
    for (const DamagedFileCase& c : corruptCases()) {
        SCOPED_TRACE(c.name);
        Bytes file = makeBase(c.base);
        c.damage(file);
        const std::uint32_t type = typeOf(c.base);

        CPicture full;
        setKey(full, kRobustnessPassword, 1);
        const bool ok = decode(full, file, type);
        if (c.fullDecodeFails) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(full.pDibBlock, nullptr); // a failed load leaves the image empty
        }

        // The results of the thumbnail and header reads are not checked, because damage to the
        // body need not disturb them; they only have to return.
        CPicture thumb;
        decode(thumb, file, type, true);

        tagPictureHeader header;
        std::unique_ptr<CPicture> codec;
        if (type == PICTURE_FORMAT_XOL)
            codec = std::make_unique<CPictureXOL>();
        else if (type == PICTURE_FORMAT_QUC)
            codec = std::make_unique<CPictureQUC>();
        else
            codec = std::make_unique<CPictureJRV>();
        CPicMemFile stream(file.data(), static_cast<std::uint32_t>(file.size()));
        if (type == PICTURE_FORMAT_XOL)
            static_cast<CPictureXOL*>(codec.get())->Decode(&stream, header);
        else if (type == PICTURE_FORMAT_QUC)
            static_cast<CPictureQUC*>(codec.get())->Decode(&stream, header);
        else
            static_cast<CPictureJRV*>(codec.get())->Decode(&stream, header);
    }
}

// One CPicture takes the failing loads in turn, so each expected text also shows that the previous
// message was replaced.
TEST(OwnFormatCorrupt, MessagesNameTheFault)
{
    Bytes file = makeBase(Base::XolRows);
    Bytes badMagic = file;
    badMagic[0] = 'x';
    CPicture image;
    EXPECT_FALSE(decode(image, badMagic, PICTURE_FORMAT_XOL));
    EXPECT_STREQ(image.info.szLastError, "Invalid Header Format");

    Bytes cut = file;
    cut.resize(cut.size() - 200);
    EXPECT_FALSE(decode(image, cut, PICTURE_FORMAT_XOL));
    EXPECT_STREQ(image.info.szLastError, "corrupted XOL");

    Bytes jrv = makeBase(Base::JrvRows);
    jrv.resize(jrv.size() - 1);
    EXPECT_FALSE(decode(image, jrv, PICTURE_FORMAT_JRV));
    EXPECT_STREQ(image.info.szLastError, "corrupted JRV");

    CPictureQUC codec;
    Bytes quc = makeBase(Base::QucJpeg);
    codec.info.nEscape = 1;
    setTag(quc, 201, {}, 0); // read as rows, which check the cancel flag first
    CPicMemFile stream(quc.data(), static_cast<std::uint32_t>(quc.size()));
    EXPECT_FALSE(codec.Decode(&stream, false));
}

// A node of unknown kind costs only the container's content, not the picture. Loading the intact
// copy as well proves that leaf 5 was there to lose.
TEST(OwnFormatCorrupt, DamagedContainerKeepsThePicture)
{
    Bytes file = makeBase(Base::JrvRows);
    Bytes intact = file;
    put32(file, findTag(file, 502)->value + 28, 77); // the leaf's kind
    CPicture damaged, reference;
    setKey(damaged, kRobustnessPassword, 1);
    setKey(reference, kRobustnessPassword, 1);
    ASSERT_TRUE(decode(reference, intact, PICTURE_FORMAT_JRV));
    ASSERT_TRUE(decode(damaged, file, PICTURE_FORMAT_JRV)) << damaged.info.szLastError;
    EXPECT_TRUE(samePixels(damaged, reference));
    EXPECT_NE(reference.m_stCFS.Extract(5), nullptr);
    EXPECT_EQ(damaged.m_stCFS.Extract(5), nullptr);
}

TEST(OwnFormatCorrupt, TruncatedFileOnDisk)
{
    // stdio reports the end only after a read hits it; the reader must not rely on that.
    jorv::test::TempDir dir;
    Bytes file = makeBase(Base::XolRows);
    // 90 bytes is exactly one row of 30 * 3, so that file ends on a row boundary; cutting 1 byte
    // leaves the last row incomplete instead.
    for (std::size_t cut : {std::size_t{90}, std::size_t{1}}) {
        const std::string path = dir.file("cut.xol");
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size() - cut, out);
        std::fclose(out);
        CPicture image(path.c_str(), kRobustnessPassword, 1, false, false);
        EXPECT_EQ(image.pDibBlock, nullptr) << cut;
    }
}

TEST(OwnFormatCorrupt, FailedWritesAreReported)
{
    for (std::uint16_t option : {std::uint16_t{0}, std::uint16_t{1}}) {
        // Taken as offsets in the QUC layout of this picture, 100 lies in the directory, 300 and
        // 20000 in the thumbnail, which runs from 246 to 246 + 100 * 75 * 3 = 22746, and 30000 in
        // the body.
        for (std::uint32_t limit : {0u, 100u, 300u, 20000u, 30000u}) {
            auto image = makePicture(120, 90);
            setKey(*image, kRobustnessPassword, 1);
            image->info.nSaveOption = option;
            jorv::test::codectest::FailingFile disk(limit);
            EXPECT_FALSE(image->Encode(&disk, PICTURE_FORMAT_QUC)) << option << " " << limit;
        }
    }
}

TEST(OwnFormatThreads, CodingOnTwoThreadsGivesTheSameBytes)
{
    // Each run writes and reads a QUC row picture and a JRV JPEG page and returns every byte.
    auto run = [](int seed) {
        Bytes all;
        for (int round = 0; round < 4; ++round) {
            // The pictures overlap, seeds 1 to 4 in one run and 2 to 5 in the other, but the keys
            // differ, so cipher state shared between the threads could show up in the bytes.
            auto rows = makePicture(90, 40, false, seed + round);
            setKey(*rows, seed == 1 ? "ThreadA1" : "ThreadB2", 1);
            Bytes quc = encode(*rows, PICTURE_FORMAT_QUC);
            CPicture back;
            setKey(back, seed == 1 ? "ThreadA1" : "ThreadB2", 1);
            decode(back, quc, PICTURE_FORMAT_QUC);
            all.insert(all.end(), quc.begin(), quc.end());
            all.insert(all.end(), back.GetBits(0), back.GetBits(0) + back.head.biSizeImage);

            auto page = makePicture(120, 80, false, seed * 7 + round);
            setKey(*page, "", 1);
            page->info.nSaveOption = 1;
            Bytes jrv = encode(*page, PICTURE_FORMAT_JRV);
            CPicture pageBack;
            decode(pageBack, jrv, PICTURE_FORMAT_JRV);
            all.insert(all.end(), jrv.begin(), jrv.end());
            // A failed load leaves no image block to copy. The output is then shorter, which the
            // final comparison notices unless the run alone failed the same way.
            if (pageBack.pDibBlock)
                all.insert(all.end(), pageBack.GetBits(0),
                           pageBack.GetBits(0) + pageBack.head.biSizeImage);
        }
        return all;
    };
    const Bytes alone1 = run(1);
    const Bytes alone2 = run(2);
    Bytes both1, both2;
    // Each thread fills its own vector, and both joins must come before the comparisons, or the
    // test would read the vectors while they are being written.
    std::thread t1([&] { both1 = run(1); });
    std::thread t2([&] { both2 = run(2); });
    t1.join();
    t2.join();
    EXPECT_EQ(both1, alone1);
    EXPECT_EQ(both2, alone2);
}
