// Peak memory and time of loading the hostile reproducers: tiny files whose headers claim huge
// pictures, and a valid picture at the edge of the budget (a 16384 x 16384 RGB TIFF stored as one
// deflate strip, whose 768 MiB pixel block must load). Each load runs in a forked child, which
// reports its peak resident memory (reset just before the load), the growth of its address space
// (what it allocated, touched or not) and the load's time. A load past about 1.1 GiB or 10 s is
// reported as an error.
#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"

#include "platform/Alert.h"

#include "OneStripTiff.h"

#include "ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Builds tiny picture files in memory, writes them once to a temporary folder and registers one
// benchmark for each pair of file and load path. Control then runs from BM_HostileLoad to
// measureInChild, which forks, loads in the child and gets a Measure back through a pipe. The file
// list and the folder are statics filled on first use in the parent, so writing the files is never
// part of a measured load. Registration has to come before the benchmark run.
constexpr double kMiB = 1024.0 * 1024.0;
// This is 1126.4 MiB, applied to resident memory and to address space separately. A 768 MiB pixel
// block leaves about 358 MiB for everything else the load allocates.
constexpr double kBudgetMiB = 1.1 * 1024.0;
constexpr double kSecondsAllowed = 10.0;

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of value, least significant first: 16384 in 2 bytes becomes 00 40. Higher
// bytes are dropped, and bytes must not exceed 4, the width of value.
void putLE(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Gives only the 54 bytes of headers, with no pixel data behind them. At 16383 x 16383 the header
// claims about 1024 MiB of 32-bit pixels, at 18918 x 18918 about 1365 MiB, which is more than the
// budget.
Bytes bmp32(std::int32_t width, std::int32_t height)
{
    Bytes b{'B', 'M'};
    // A negative height, which marks a top-down bitmap, keeps its two's complement bits through
    // the cast.
    for (const std::uint32_t v : {54u, 0u, 54u, 40u, std::uint32_t(width), std::uint32_t(height)})
        putLE(b, v, 4);
    putLE(b, 1, 2);
    putLE(b, 32, 2);
    for (int i = 0; i < 6; ++i)
        putLE(b, 0, 4);
    return b;
}

// A 35-byte GIF whose screen and image both claim side x side pixels, while the image data is a
// single two-byte block. The side must fit the format's 16-bit fields.
Bytes gif(int side)
{
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    putLE(b, std::uint32_t(side), 2);
    putLE(b, std::uint32_t(side), 2);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x2C, 0, 0, 0, 0});
    putLE(b, std::uint32_t(side), 2);
    putLE(b, std::uint32_t(side), 2);
    b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0, 0x3B});
    return b;
}

struct Reproducer {
    const char* name;
    Bytes bytes;
};

const std::vector<Reproducer>& reproducers()
{
    static const std::vector<Reproducer> all{
        {"bmp32-16383.bmp", bmp32(16383, 16383)},
        {"bmp32-16383-top-down.bmp", bmp32(16383, -16383)},
        {"bmp32-18918.bmp", bmp32(18918, 18918)},
        {"gif-16384.gif", gif(16384)},
    };
    return all;
}

// The valid picture at the budget's edge: 16384 x 16384 RGB pixels in one deflate strip.
constexpr char kOneStripTiff[] = "rgb-16384-one-strip.tif";

// The first call creates the folder and writes the files; later calls return the same path.
const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/hostile-loads-XXXXXX";
        std::string made = ::mkdtemp(pattern) ? pattern : "/tmp";
        for (const Reproducer& r : reproducers()) {
            FILE* out = std::fopen((made + "/" + r.name).c_str(), "wb");
            if (out) {
                std::fwrite(r.bytes.data(), 1, r.bytes.size(), out);
                std::fclose(out);
            }
        }
        jorv::test::writeOneStripTiff(made + "/" + kOneStripTiff, 16384);
        return made;
    }();
    return path;
}

enum class Way { Plain, Keep32, Thumbnail, HeaderOnly, AnyFormat, Bridge, Bridge24 };

// Whether the load gave a picture (the header-only read: a header).
bool load(const std::string& path, Way way)
{
    // The format code comes from the file's extension, so the names in the list decide which
    // reader is asked.
    const auto code = [&path] {
        return std::int32_t(CPicture::FindType(CPicture::FindExtension(path, nullptr)));
    };
    switch (way) {
    case Way::Plain: {
        CPicture p(path.c_str(), code(), false, false);
        return p.pDibBlock != nullptr;
    }
    case Way::Keep32: {
        CPicture p(path.c_str(), code(), false, true);
        return p.pDibBlock != nullptr;
    }
    case Way::Thumbnail: {
        CPicture p(path.c_str(), code(), true, false);
        return p.pDibBlock != nullptr;
    }
    case Way::HeaderOnly: {
        tagPictureHeader header{};
        CPicture p(path, header);
        return header.biWidth > 0;
    }
    // Passes 0 instead of a code derived from the extension.
    case Way::AnyFormat: {
        CPicture p(path.c_str(), 0, false, true);
        return p.pDibBlock != nullptr;
    }
    case Way::Bridge: {
        platform::AlertTestHook hook;
        return QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr) != nullptr;
    }
    case Way::Bridge24: {
        platform::AlertTestHook hook;
        return QUBMacCMBitmap::fromFile(QString::fromStdString(path), nullptr, true) != nullptr;
    }
    }
    return false;
}

// Sent through the pipe as raw bytes, so it must stay trivially copyable. Negative figures mean
// that no report arrived.
struct Measure {
    double peakResidentMiB;
    double addressSpaceMiB;
    double seconds;
    double loaded;
};

// A fresh process for each load keeps memory left by one load out of the next one's figures, and a
// child that dies costs only its own result.
Measure measureInChild(const std::string& path, Way way)
{
    int channel[2];
    Measure result{-1, -1, -1, 0};
    if (::pipe(channel) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        // Peak resident memory counts from here on.
        const int clear = ::open("/proc/self/clear_refs", O_WRONLY);
        // On Linux, writing 5 here resets the peak resident size (VmHWM) to the current one;
        // otherwise an earlier peak could hide the load's own.
        if (clear >= 0) {
            (void)!::write(clear, "5", 1);
            ::close(clear);
        }
        const double residentBefore = statusKiB("VmRSS");
        const double sizeBefore = statusKiB("VmSize");
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = load(path, way);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // Peaks are read rather than current sizes because load has already destroyed the picture
        // when it returns. The time therefore includes that destruction.
        const Measure m{(statusKiB("VmHWM") - residentBefore) / 1024.0,
                        (statusKiB("VmPeak") - sizeBefore) / 1024.0, elapsed.count(),
                        loaded ? 1.0 : 0.0};
        (void)!::write(channel[1], &m, sizeof(m));
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent's write end is closed first, so a child that dies without writing gives end of
    // file here instead of blocking the read. Reading comes before waitpid, which then reaps the
    // child.
    if (child > 0) {
        if (::read(channel[0], &result, sizeof(result)) != ssize_t(sizeof(result)))
            result = Measure{-1, -1, -1, 0};
        ::waitpid(child, nullptr, 0);
    }
    ::close(channel[0]);
    return result;
}

void BM_HostileLoad(benchmark::State& state, const char* name, Way way)
{
    const std::string path = folder() + "/" + name;
    Measure m{};
    for (auto _ : state) {
        m = measureInChild(path, way);
        state.SetIterationTime(m.seconds);
    }
    state.counters["peak_resident_MiB"] = m.peakResidentMiB;
    state.counters["address_space_MiB"] = m.addressSpaceMiB;
    state.counters["loaded"] = m.loaded;
    // The missing report is tested first, since its -1 figures would pass both limits. A refused
    // picture is no error: it only shows as 0 in the loaded counter.
    if (m.seconds < 0)
        state.SkipWithError("the load did not report");
    else if (m.peakResidentMiB > kBudgetMiB || m.addressSpaceMiB > kBudgetMiB)
        state.SkipWithError("the load passed the memory budget");
    else if (m.seconds > kSecondsAllowed)
        state.SkipWithError("the load took longer than allowed");
}

void registerAll()
{
    const std::pair<const char*, Way> ways[] = {
        {"plain", Way::Plain},       {"keep32", Way::Keep32},        {"thumbnail", Way::Thumbnail},
        {"header", Way::HeaderOnly}, {"any_format", Way::AnyFormat}, {"bridge", Way::Bridge},
        {"bridge24", Way::Bridge24},
    };
    std::vector<const char*> names;
    for (const Reproducer& r : reproducers())
        names.push_back(r.name);
    names.push_back(kOneStripTiff);
    // Five files by seven ways give 35 benchmarks. The name pointers outlive this function because
    // they point to string literals and a static array, not into the local vector. Manual time
    // reports the child's own measurement, leaving out the fork and the pipe.
    for (const char* name : names)
        for (const auto& [label, way] : ways)
            benchmark::RegisterBenchmark(
                (std::string("BM_HostileLoad/") + name + "/" + label).c_str(), BM_HostileLoad, name,
                way)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
    return 0;
}
