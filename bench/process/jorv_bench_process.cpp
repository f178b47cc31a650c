// One job of the library per process, on files made by scripts/bench, so that whole processes
// can be timed against the peer tools on the same pictures (decode, resample and the working
// copy are in jorv_bench_codec, which loads no toolkit):
//   blur <raw rgba> <w> <h> <radius>    GBlur in place, the result written to <raw rgba>.out;
//                                       prints the blur's own time
//   outerglow <w> <h> <size>            the outer glow of a rounded rectangle; prints its time
//   innerglow <w> <h> <size>            the inner glow of the same; prints its time
// The exit status is 0 when the job succeeded.
#include "BenchRawFile.h"
#include "BenchShape.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/GBlur.h"
#include "effects/records/CGlowData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool writeAll(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int blur(const char* path, int width, int height, double radius)
{
    const bench::RawFile raw = bench::readAll(path);
    if (raw.size != std::size_t(width) * height * 4)
        return 1;
    const auto start = std::chrono::steady_clock::now();
    GBlur(raw.bytes.get(), width, height, radius, radius, width * 4, 4);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", took.count());
    return writeAll(std::string(path) + ".out", raw.bytes.get(), raw.size) ? 0 : 1;
}

// One glow of a rounded rectangle at spread 50, the outer one when `outer` is set.
int glow(long width, long height, int size, bool outer)
{
    const auto picture = bench::makeEffectPicture(width, height);
    const auto object = bench::benchShape(*picture);
    CGlowData glow;
    glow.setProperty(outer ? EffectProperty::OuterGlowSize : EffectProperty::InnerGlowSize, size);
    glow.setProperty(outer ? EffectProperty::OuterGlowSpread : EffectProperty::InnerGlowSpread, 50);
    const auto start = std::chrono::steady_clock::now();
    glow.applyGlow(picture.get(), object, int(height), int(width), 1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", took.count());
    return (outer ? glow.outerGlow().getOutputBitmap() : glow.getInnerGlowOutputBitmap()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string job = argc > 1 ? argv[1] : "";
    if (job == "blur" && argc == 6)
        return blur(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atof(argv[5]));
    if ((job == "outerglow" || job == "innerglow") && argc == 5)
        return glow(std::atol(argv[2]), std::atol(argv[3]), std::atoi(argv[4]), job == "outerglow");
    std::fprintf(stderr, "usage: see the head of jorv_bench_process.cpp\n");
    return 2;
}
