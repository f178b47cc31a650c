// The photo correction engine as a whole process, on a binary PPM that scripts/bench makes, so
// that it can be timed against an outside tool's process on the same file and thread count:
//   correct <in.ppm> <out.ppm> <threads> [full]
//                                          reads the picture, corrects it through the engine's
//                                          entry with an editor-like preset (automatic strength,
//                                          black point, cast removal; with "full" also local
//                                          contrast, sharpening and skin tone), writes it; prints
//                                          the seconds of read, correct and write and the
//                                          strength used
//   passes <in.ppm> <threads> [full]       the entry's steps one by one on the same picture;
//                                          prints the seconds of the blob copy, the colour-cast
//                                          survey alone, the whole analysis (survey included),
//                                          the correction passes and the release
//   smoothing <threads>                    the local-contrast smoothing on a 6000 x 4000 plane
//                                          with the decay of a span of 1200 pixels (the span of
//                                          that size) and of twice and four times that; prints
//                                          the milliseconds per megapixel of each
//   dcf <in.ppm> <out.ppm> <threads>      reads the picture, maps it through the standard DCF table,
//                                          writes it; prints the seconds of read, map and write
//   hald <out.ppm>                         writes the level-8 Hald table (512 x 512) of the
//                                          standard DCF table, for the outside tool's -hald-clut
//   wide <threads>                         a 6000 x 4000 16-bit picture: prints the milliseconds of
//                                          the 16-bit DCF pass and of the 16-bit blob analysis
// <threads> 0 means one per core. Links the engine and the standard library only, as the editor's
// own process would. The exit status is 0 when the job succeeded.
#include "correctionengine/EngineFixtures.h"
#include "editor/engine/BlobParam.h"
#include "editor/engine/Comprehensive.h"
#include "editor/engine/DcfCorrection.h"
#include "editor/engine/EngineThreads.h"
#include "editor/engine/ImageAnalysis.h"
#include "editor/engine/ImageBlob.h"
#include "editor/engine/LocalContrast.h"
#include "editor/engine/PassSequence.h"
#include "editor/engine/TintAnalysis.h"

#include <sys/mman.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A pixel buffer as a picture program keeps one: not cleared before it is read into, and in
// 2 MiB pages where the system offers them (first touches of fresh memory are a large share of a
// process that reads 72 MB: one fault per 2 MiB instead of one per 4 KiB).
struct PixelBuffer {
    static constexpr std::size_t kPage = std::size_t(2) << 20;
    std::unique_ptr<unsigned char, decltype(&std::free)> bytes{nullptr, &std::free};
    std::size_t size = 0;

    bool allocate(std::size_t count)
    {
        const std::size_t rounded = (count + kPage - 1) / kPage * kPage;
        bytes.reset(static_cast<unsigned char*>(std::aligned_alloc(kPage, rounded)));
        if (!bytes)
            return false;
        madvise(bytes.get(), rounded, MADV_HUGEPAGE); // advice only: 4 KiB pages work as well
        size = count;
        return true;
    }
};

// An 8-bit binary PPM ("P6", maximum 255), samples red, green, blue.
struct Ppm {
    int width = 0;
    int height = 0;
    PixelBuffer samples;

    ZovezarirIvoduImageTransfer transfer()
    {
        unsigned char* p = samples.bytes.get();
        return {0, width, height, width * 3, 3, p, p + 1, p + 2};
    }
};

// The next number of a PPM header, skipping white space and comments; -1 when there is none.
long headerNumber(std::FILE* f)
{
    int c = std::fgetc(f);
    while (c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(f);
        c = std::fgetc(f);
    }
    long value = -1;
    while (c >= '0' && c <= '9' && value < 1000000) {
        value = (value < 0 ? 0 : value * 10) + (c - '0');
        c = std::fgetc(f);
    }
    return value; // the one white-space byte after the number is consumed
}

bool readPpm(const char* path, Ppm& out)
{
    std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(path, "rb"), &std::fclose);
    if (!f || std::fgetc(f.get()) != 'P' || std::fgetc(f.get()) != '6')
        return false;
    const long width = headerNumber(f.get());
    const long height = headerNumber(f.get());
    const long maximum = headerNumber(f.get());
    if (width < 2 || height < 2 || maximum != 255 || width > 100000 || height > 100000)
        return false;
    out.width = int(width);
    out.height = int(height);
    if (!out.samples.allocate(std::size_t(width) * std::size_t(height) * 3))
        return false;
    return std::fread(out.samples.bytes.get(), 1, out.samples.size, f.get()) == out.samples.size;
}

// Written beside the target and renamed over it, so a failed run leaves no half picture.
bool writePpm(const std::string& path, const Ppm& picture)
{
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height) > 0
        && std::fwrite(picture.samples.bytes.get(), 1, picture.samples.size, f)
            == picture.samples.size;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(part.c_str(), path.c_str()) == 0)
        return true;
    std::remove(part.c_str());
    return false;
}

// The editor's preset of a tint-removal correction with automatic strength; local contrast,
// sharpening and skin tone on when `full`; bias curve, DCF and light diffusion off.
enginetest::Preset editorPreset(bool full)
{
    enginetest::Preset p;
    p.tintRemoval = 1;
    p.tintType = 1;
    p.tintStrength = 0.6f;
    p.blackPoint = 1;
    p.percentile = 5;
    p.strength = 50;
    p.contrastLevel = 60;
    p.autoStrength = 1;
    p.aggressiveness = 1;
    p.strengthLimit = 100;
    p.localContrast = full;
    p.sharpen = full;
    p.sharpenAmount = 0.5f;
    p.skinTone = full;
    p.skinToneStrength = 0.6f;
    return p;
}

// Reads the picture or says why it cannot.
bool readOrSay(const char* in, Ppm& picture)
{
    if (readPpm(in, picture))
        return true;
    std::fprintf(stderr, "cannot read %s as an 8-bit binary PPM\n", in);
    return false;
}

int correct(const char* in, const char* out, bool full)
{
    auto start = Clock::now();
    Ppm picture;
    if (!readOrSay(in, picture))
        return 1;
    const double read = secondsSince(start);

    start = Clock::now();
    enginetest::Preset p = editorPreset(full);
    ZovezarirIvoduImageTransfer image = picture.transfer();
    const int status = enginetest::correct(image, p);
    const double corrected = secondsSince(start);
    if (status != 0) {
        std::fprintf(stderr, "the engine answered %d\n", status);
        return 1;
    }

    start = Clock::now();
    if (!writePpm(out, picture)) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    std::printf("%.4f %.4f %.4f %d\n", read, corrected, secondsSince(start), p.strength);
    return 0;
}

// The driver's sequence step by step (the same calls the entry makes), each timed.
int passes(const char* in, bool full)
{
    Ppm picture;
    if (!readOrSay(in, picture))
        return 1;
    enginetest::Preset p = editorPreset(full);
    ZovezarirIvoduImageTransfer image = picture.transfer();

    auto start = Clock::now();
    ZOVEZARIRIVODUIMAGEBLOB* blob = AllocImageBlob(&image);
    const double copy = secondsSince(start);
    if (!blob)
        return 1;

    // The survey on its own (the analysis runs it once more on the picture less its black level).
    start = Clock::now();
    float scratch[2], gains[3];
    TintCore8Quad(blob->data + 2, blob->data + 1, blob->data, blob->height, blob->width,
                  blob->bytesPerRow, 3, p.tintType, 10, 0, &scratch[0], &scratch[1], &gains[0],
                  &gains[1], &gains[2]);
    const double survey = secondsSince(start);

    PCIMAGEPARAM param{};
    start = Clock::now();
    const int analysed = CalcImageBlobParamOrigCombine(blob, &param, p.tintType);
    const double analysis = secondsSince(start);

    start = Clock::now();
    const int applied = analysed
        ? ApplyImageBlobParamOrig(
            &image, blob, &param, 0, 0, 1.0f, 1.0f, p.tintRemoval, p.tintType, p.tintStrength,
            p.blackPoint, p.percentile, p.knee, p.autoStrength, p.aggressiveness, p.strengthLimit,
            &p.strength, p.localContrast, correctionengine::contrastCurveParameter(p.contrastLevel),
            p.sharpen, p.sharpenAmount, p.skinTone, SKINTONEVERSION_0, p.skinToneStrength, 0,
            DCFMODE_STANDARD, 0, 2, BIASCURVE_NONE, 0.0f, nullptr, nullptr)
        : 0;
    const double apply = secondsSince(start);

    start = Clock::now();
    std::unique_ptr<float[]> map(param.contrastMap);
    FreeImageBlob(blob);
    const double release = secondsSince(start);
    if (!applied)
        return 1;
    std::printf("%.4f %.4f %.4f %.4f %.4f\n", copy, survey, analysis, apply, release);
    return 0;
}

// The two smoothings of a contrast map are this filter on two planes of the picture's size.
int smoothing()
{
    const int width = 6000, height = 4000;
    std::vector<float> plane(std::size_t(width) * height);
    std::uint32_t state = 2463534242u;
    for (float& v : plane) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        v = float(state % 256);
    }
    std::vector<float> norm(static_cast<std::size_t>(width));
    for (const int span : {1200, 2400, 4800}) {
        const float decay = std::exp(-1.0f / (0.5f * float(span)));
        correctionengine::buildNormTable(norm.data(), width, decay);
        const auto start = Clock::now();
        L1NormFilter(plane.data(), width, height, norm.data(), decay);
        std::printf("%d %.3f\n", span, secondsSince(start) * 1000.0 / 24.0);
    }
    return 0;
}

} // namespace

int dcf(const char* in, const char* out)
{
    auto start = Clock::now();
    Ppm picture;
    if (!readOrSay(in, picture))
        return 1;
    const double read = secondsSince(start);
    start = Clock::now();
    const ZovezarirIvoduImageTransfer image = picture.transfer();
    DCF_correction8(DCFMODE_STANDARD, 0, image.red, image.green, image.blue, image.width,
                    image.height, image.bytesPerPixel, image.bytesPerRow);
    const double mapped = secondsSince(start);
    start = Clock::now();
    if (!writePpm(out, picture)) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    std::printf("%.4f %.4f %.4f\n", read, mapped, secondsSince(start));
    return 0;
}

// Level 8: 64 levels per axis, red fastest, then green, then blue, 512 x 512 pixels.
int hald(const char* out)
{
    Ppm table;
    table.width = 512;
    table.height = 512;
    if (!table.samples.allocate(512 * 512 * 3))
        return 1;
    unsigned char* p = table.samples.bytes.get();
    for (int i = 0; i < 512 * 512; ++i) {
        const int levels[3] = {i % 64, (i / 64) % 64, i / 4096};
        for (int c = 0; c < 3; ++c)
            p[std::size_t(i) * 3 + std::size_t(c)] = static_cast<unsigned char>(
                (levels[c] * 255 + 31) / 63);
    }
    DCF_correction8(DCFMODE_STANDARD, 0, p, p + 1, p + 2, 512, 512, 3, 512 * 3);
    return writePpm(out, table) ? 0 : 1;
}

int wide()
{
    const int width = 6000, height = 4000;
    std::vector<unsigned short> samples(std::size_t(width) * height * 3);
    std::uint32_t state = 7;
    for (auto& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<unsigned short>(state >> 16);
    }
    auto* bytes = reinterpret_cast<unsigned char*>(samples.data());
    ZovezarirIvoduImageTransfer image{1, width, height, width * 6, 6, bytes, bytes + 2, bytes + 4};
    ZOVEZARIRIVODUIMAGEBLOB* blob = AllocImageBlob(&image);
    if (!blob)
        return 1;
    auto start = Clock::now();
    void* record = CalcImageBlobParam16(blob, nullptr, nullptr);
    const double analysis = secondsSince(start);
    FreeImageParam(record);
    FreeImageBlob(blob);
    start = Clock::now();
    DCF_correction16(DCFMODE_VIVID, 1, samples.data(), samples.data() + 1, samples.data() + 2,
                     width, height, 3, width * 3);
    std::printf("dcf16 %.1f analysis16 %.1f\n", secondsSince(start) * 1000, analysis * 1000);
    return record ? 0 : 1;
}

int main(int argc, char** argv)
{
    const std::string job = argc > 1 ? argv[1] : "";
    const bool full = std::string(argv[argc - 1]) == "full";
    if (job == "correct" && argc == 5 + full) {
        correctionengine::setEngineThreads(std::atoi(argv[4]));
        return correct(argv[2], argv[3], full);
    }
    if (job == "passes" && argc == 4 + full) {
        correctionengine::setEngineThreads(std::atoi(argv[3]));
        return passes(argv[2], full);
    }
    if (job == "smoothing" && argc == 3) {
        correctionengine::setEngineThreads(std::atoi(argv[2]));
        return smoothing();
    }
    if (job == "dcf" && argc == 5) {
        correctionengine::setEngineThreads(std::atoi(argv[4]));
        return dcf(argv[2], argv[3]);
    }
    if (job == "hald" && argc == 3)
        return hald(argv[2]);
    if (job == "wide" && argc == 3) {
        correctionengine::setEngineThreads(std::atoi(argv[2]));
        return wide();
    }
    std::fprintf(stderr, "usage: see the head of jorv_bench_correction.cpp\n");
    return 2;
}

// Closing note (RelWithDebInfo, a shared 8-core machine; `scripts/bench 5 correction`, medians).
// Under a load of about 14 the whole process takes 0.96 s at 1 thread against 2.55 s of
// `convert -limit thread 1 photo.ppm -auto-level -sigmoidal-contrast 3x50% out.ppm` (ratio 0.38),
// and 0.75 s at 8 threads against 2.03 s (0.37); under a load of about 24, 1.72 s against 4.19 s
// (0.41) and 1.39 s against 3.31 s (0.42). Of the call at 1 thread (0.75 s at load 14), the blob
// copy takes 0.27 s, the analysis 0.25 s (the colour-cast survey, which reads every 64th pixel,
// 8 ms of it), the passes 0.19 s and the release 3 ms; reading takes 24 ms and writing 62 ms.
// Most of the blob's time is the first touch of its 69 MB of fresh memory, which more threads
// barely shorten here (0.22 s at 8 threads; analysis 0.18 s, passes 0.14 s). Peak memory 142 MB
// at either thread count: the picture and the blob, 69 MB each; the tool's is 261 MB. The output
// is the same file at 1, 2, 3 and 8 threads.

// Closing note on the full preset (local contrast, sharpening and skin tone on; `scripts/bench 5
// correction`, medians, against the same chain with -unsharp 0x1). At a load of 3 to 5 the whole
// process took 3.27 s at 1 thread against 6.96 s (ratio 0.47) and 0.70 s at 8 threads against
// 3.75 s (0.19); after the map's detail went over the luminance plane, under a load of 5 to 11,
// 2.71 s against 7.17 s (0.38) and 1.44 s against 5.01 s (0.29). Peak memory 325 MB (picture,
// blob, luminance plane and the contrast map; 417 MB with a detail plane of its own), the tool's
// 559 MB. One smoothing takes 3.2 to 3.5 ms per megapixel at 1 thread and about 1 ms at 8 threads
// (a map takes two), the same for spans of 1200, 2400 and 4800 pixels. On this machine the first
// touch of fresh memory costs about 3 to 4 ms per MB, which is why a plane less counts.

// Closing note on the colour transforms (`python3 bench/process/dcf_vs_hald.py 5`, alternating
// pairs, medians, under a load of 14 to 18 on the shared 8-core machine). The whole process of the
// standard DCF pass on the 24 MP PPM took 0.72 s at 1 thread against 11.3 s of `convert -limit
// thread 1 photo.ppm clut.png -hald-clut out.ppm` with the level-8 Hald table of the same cube
// (ratio 0.06), and 1.05 s against 11.6 s at 8 threads (0.09); the pass alone takes 0.4 to 0.5 s
// of it at either count under that load. The two outputs differ by at most one level (mean 0.13).
// The 16-bit DCF pass with diffusion (tables converted once per process) took 1.7 s at 1 thread
// and 0.64 s at 8; the 16-bit blob analysis 8.9 s and 4.8 s, most of it the four full colour-cast
// surveys and the centre-weighted histograms of four tint types, which add float weights in row
// order on one thread.
