// The image library's codec jobs, one per process, in a program that links the library alone
// (no toolkit to load at start-up, as the peer tools have none):
//   decode <picture>            load through CPicture::Load, as the programs do
//   resample <raw rgb> <w> <h>  24-bit rows, resampled to a third (mode 1)
// The exit status is 0 when the job succeeded.
#include "BenchRawFile.h"

#include "PictureLib/picture/CPicture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int decode(const char* path)
{
    CPicture picture;
    if (!picture.Load(path, 0)) {
        std::fprintf(stderr, "%s\n", picture.info.szLastError);
        return 1;
    }
    return 0;
}

int resample(const char* path, int width, int height)
{
    const bench::RawFile raw = bench::readAll(path);
    if (raw.size != std::size_t(width) * height * 3)
        return 1;
    CPicture picture;
    if (!picture.CreateFromArray(raw.bytes.get(), std::uint32_t(width), std::uint32_t(height), 24,
                                 std::uint32_t(width) * 3, true))
        return 1;
    CPicture result;
    return picture.Resample(width / 3, height / 3, 1, &result) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string job = argc > 1 ? argv[1] : "";
    if (job == "decode" && argc == 3)
        return decode(argv[2]);
    if (job == "resample" && argc == 5)
        return resample(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: see the head of jorv_bench_codec.cpp\n");
    return 2;
}
