// Unpacking a template package of 200 MB: 50 records of 4 MB each, inflated by zlib's streaming
// inflate straight into files of the kind folder; beside it Python's zlib.decompress of the same
// records in memory, the floor of a plain one-call inflate.
#include "gallery/package/CEncryptDecryptKey.h"
#include "gallery/package/CFileData.h"
#include "gallery/package/PackageUnpack.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

// Fifty records of 4,194,304 bytes make 209,715,200 bytes, so kMegabytes is exactly 200. Both
// rates below count inflated bytes, not packed ones.
constexpr int kRecords = 50;
constexpr std::size_t kRecordSize = 4u << 20;
constexpr double kMegabytes = double(kRecords) * double(kRecordSize) / 1048576.0;

// Lowest byte first on any host, since the value is shifted rather than copied from memory: 260
// (0x104) becomes 04 01 00 00. The Python script reads the block lengths back in this order.
void put32(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char(value >> shift & 0xff));
}

// Going through the unsigned type keeps the split well defined for a negative value; the low half
// is written first, so all eight bytes run from lowest to highest.
void put64(QByteArray& bytes, std::int64_t value)
{
    put32(bytes, std::uint32_t(std::uint64_t(value) & 0xffffffffu));
    put32(bytes, std::uint32_t(std::uint64_t(value) >> 32));
}

// Takes 265 bytes: kind 2, the length, then a zero-filled area of 260 bytes. Each character puts
// its low byte at an even place and leaves a zero behind it, which is UTF-16 for codes below 256
// only. Text must stay within 129 characters to keep a closing zero.
void textField(QByteArray& bytes, const QString& text)
{
    bytes.append(char(2));
    put32(bytes, 260);
    QByteArray value(260, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        value[2 * i] = char(text.at(i).unicode());
    bytes.append(value);
}

void numberField(QByteArray& bytes, std::uint32_t value)
{
    bytes.append(char(1));
    put32(bytes, 4);
    put32(bytes, value);
}

// A record name as a package stores it: the inverse of the permutation the reader applies by the
// name's length (these packages carry no key, so nothing is combined with one).
std::u16string storedName(std::u16string name)
{
    // "p0.png" has 6 characters and goes through Swap; "p10.png" has 7, a remainder of 1, and goes
    // through Rotate with true. The 50 names thus use two of the three cases.
    const std::size_t n = name.size();
    if (n % 3 == 0)
        CEncryptDecryptKey::Swap(name);
    else
        CEncryptDecryptKey::Rotate(name, n % 3 == 1);
    return name;
}

QString recordName(int record)
{
    return QStringLiteral("p%1.png").arg(record);
}

// The package and, for Python, the records' zlib data as length-prefixed blocks; made once.
struct Package {
    // Held by the static Package, so both files stay on disk until the program ends, for whichever
    // benchmark runs.
    QTemporaryDir dir;
    QString path;
    QString records;
    bool ok = false;
};

Package& package()
{
    // The lambda fills made without a capture because made is static, and made must be declared
    // first. A failure is remembered in done and not tried again.
    static Package made;
    static const bool done = [] {
        // The fixed seed gives the same noise, and so the same records, in every run.
        std::mt19937 rng(7);
        // Four bytes stand before the package data, so a is 4. As bytes holds the whole file, its
        // size at any moment is a file offset.
        QByteArray bytes("stub");
        const std::int64_t a = bytes.size();
        put32(bytes, 0);                // no preview
        bytes.append(QByteArray(5, 0)); // gap
        bytes.append(char(0));          // no key: names only permuted
        QByteArray blocks;
        QBuffer recordBytes;
        recordBytes.open(QIODevice::WriteOnly);
        // Refilled completely for each record. A sum above 255 wraps: 250 + 31 = 281 is stored as
        // 25.
        std::vector<std::uint8_t> content(kRecordSize);
        for (int record = 0; record < kRecords; ++record) {
            // Picture-like data: runs and gradients with noise, compressing about 3:1.
            for (std::size_t i = 0; i < content.size(); ++i)
                content[i] = std::uint8_t((i / 64 + record) % 251
                                          + (rng() % 4 == 0 ? rng() % 32 : 0));
            // packed goes in as the room available, here zlib's worst case, and comes back as the
            // length really used; the resize below cuts the vector to it.
            uLongf packed = compressBound(uLong(content.size()));
            std::vector<std::uint8_t> zlib(packed);
            if (compress2(zlib.data(), &packed, content.data(), uLong(content.size()), 6) != Z_OK)
                return false;
            zlib.resize(packed);
            CFileData data;
            data.m_nType = 17;
            data.setName(storedName(recordName(record).toStdU16String()));
            data.m_nUnpackedSize = std::uint32_t(content.size());
            // The stored size counts four zero bytes behind the zlib stream, and the body is
            // padded to match: a stream of 1,000,000 bytes is stored as 1,000,004.
            data.m_nStoredSize = std::uint32_t(zlib.size() + 4);
            data.m_body = zlib;
            data.m_body.resize(data.m_nStoredSize, 0);
            data.WriteFileData(recordBytes);
            // The length for Python leaves out the four padding bytes, so each slice is exactly
            // one zlib stream.
            put32(blocks, std::uint32_t(zlib.size()));
            blocks.append(reinterpret_cast<const char*>(zlib.data()), qsizetype(zlib.size()));
        }
        bytes.append(recordBytes.data());
        // The records end and the fields begin here. The fields carry a kind and a length but no
        // number of their own, so their order is what identifies them; the last loop's 14 to 17
        // count on from the 13 written before it.
        const std::int64_t b = bytes.size();
        for (int field = 1; field <= 5; ++field)
            numberField(bytes, 0);
        bytes.append(char(6));
        put32(bytes, 12);
        bytes.append(QByteArray(12, 0));
        numberField(bytes, kRecords);
        for (const char* text : {"200 MB", "", "Bench", "", ""})
            textField(bytes, QString::fromLatin1(text));
        numberField(bytes, 300);
        for (int field = 14; field <= 17; ++field)
            textField(bytes, QString());
        numberField(bytes, 0);
        numberField(bytes, 0);
        // The two offsets and nine zero bytes take 8 + 8 + 9 = 25 bytes, so p is the offset at
        // which p itself is written. Any change to what stands between must change the 25.
        const std::int64_t p = bytes.size() + 25;
        put64(bytes, a);
        put64(bytes, b);
        bytes.append(QByteArray(9, 0));
        put64(bytes, p);
        // The length 11 takes in the closing zero of the ten-character text.
        bytes.append("DVN_PRJ_70", 11);

        made.path = made.dir.filePath(QStringLiteral("bench.exe"));
        made.records = made.dir.filePath(QStringLiteral("records.bin"));
        QFile file(made.path);
        QFile blockFile(made.records);
        // A short write counts as failure. Both files are closed as the lambda returns, before a
        // benchmark opens them.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
            && blockFile.open(QIODevice::WriteOnly) && blockFile.write(blocks) == blocks.size();
    }();
    made.ok = done;
    return made;
}

void BM_UnpackPackage(benchmark::State& state)
{
    // Called before the loop, so building the package is not timed.
    Package& source = package();
    if (!source.ok) {
        state.SkipWithError("the package could not be made");
        return;
    }
    QTemporaryDir out;
    gallery::package::UnpackHost host;
    // Whatever place is asked for, the answer is the one temporary folder. It is captured by
    // reference, so out has to outlive host.
    host.kindFolder = [&out](platform::Place) { return out.path(); };
    // Reports 2^40 bytes free, far above the 200 MB needed.
    host.freeBytes = [](const QString&) { return std::optional<std::uint64_t>(1ull << 40); };
    for (auto _ : state) {
        if (gallery::package::unpackPackage(source.path, host)
            != gallery::package::UnpackResult::Unpacked) {
            // SkipWithError only marks the run as failed; the return is what leaves the loop.
            state.SkipWithError("the package did not unpack");
            return;
        }
    }
    // kIsRate divides by the elapsed time: three passes make 600 MB, so 3 seconds would show as
    // 200.
    state.counters["MB/s"] = benchmark::Counter(kMegabytes * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    // The records come out under the names they were given.
    QStringList expected;
    for (int record = 0; record < kRecords; ++record)
        expected.append(recordName(record));
    QStringList unpacked;
    for (QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        unpacked.append(QFileInfo(it.next()).fileName());
    // A folder is listed in no fixed order, hence both lists are sorted. Comparing whole lists
    // also catches a missing or additional file.
    expected.sort();
    unpacked.sort();
    if (unpacked != expected)
        state.SkipWithError("the package unpacked under other names");
}
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Python inflates the same records in memory and reports its own time.
void BM_PythonZlibInflate(benchmark::State& state)
{
    Package& source = package();
    if (!source.ok) {
        state.SkipWithError("the package could not be made");
        return;
    }
    // The clock starts after reading and splitting, so the printed rate covers decompression
    // alone, while the benchmark's own time includes starting Python.
    const QString script = QStringLiteral(
        "import struct, sys, time, zlib\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "blocks = []\n"
        "at = 0\n"
        "while at < len(data):\n"
        "    (n,) = struct.unpack_from('<I', data, at)\n"
        "    blocks.append(data[at + 4:at + 4 + n])\n"
        "    at += 4 + n\n"
        "start = time.perf_counter()\n"
        "total = sum(len(zlib.decompress(b)) for b in blocks)\n"
        "print(total / 1048576 / (time.perf_counter() - start))\n");
    double rate = 0;
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, source.records});
        if (!python.waitForFinished(120000) || python.exitCode() != 0) {
            state.SkipWithError("python3 is missing or failed");
            return;
        }
        // Each pass overwrites the last, so the third one's figure is reported, as a plain number
        // because Python has already divided by time.
        rate = python.readAllStandardOutput().trimmed().toDouble();
    }
    state.counters["MB/s"] = rate;
}
BENCHMARK(BM_PythonZlibInflate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
