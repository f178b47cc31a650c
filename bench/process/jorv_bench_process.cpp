// One job of the library per process, on files made by scripts/bench, so that whole processes
// can be timed against the peer tools on the same pictures (decode, resample, the blur and the
// working copy are in jorv_bench_codec, which loads no toolkit):
//   outerglow <w> <h> <size>            the outer glow of a rounded rectangle; prints its time
//   innerglow <w> <h> <size>            the inner glow of the same; prints its time
// The exit status is 0 when the job succeeded.
#include "BenchShape.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/records/CGlowData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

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
    if ((job == "outerglow" || job == "innerglow") && argc == 5)
        return glow(std::atol(argv[2]), std::atol(argv[3]), std::atoi(argv[4]), job == "outerglow");
    std::fprintf(stderr, "usage: see the head of jorv_bench_process.cpp\n");
    return 2;
}
