// The image library's codec jobs, one per process, in a program that links the library alone
// (no toolkit to load at start-up, as the peer tools have none):
//   decode <picture>            load through CPicture::Load, as the programs do
//   resample <raw rgb> <w> <h>  24-bit rows, resampled to a third (mode 1)
//   blur <raw rgba> <w> <h> <radius>
//                               GBlur in place, the result written to <raw rgba>.out; prints
//                               the blur's own time
//   touch <bytes>               a fresh pixel buffer of that size, each of its pages written once
//                               in the order decoded rows fill it: the memory's own share of a
//                               decode, without the decoding
// The exit status is 0 when the job succeeded.
#include "BenchRawFile.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/support/PixelBlockMemory.h"
#include "effects/kernels/GBlur.h"

#include <chrono>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

int decode(const char* path)
{
    CPicture picture;
    if (!picture.Load(path, 0)) {
        std::fprintf(stderr, "%s\n", picture.info.szLastError);
        return 1;
    }
    return 0;
}

int touch(std::size_t bytes)
{
    if (bytes == 0)
        return 1;
    const picturelib::PixelBuffer buffer = picturelib::makePixelBuffer(bytes, false);
    // Written through a volatile pointer: stores into memory that is freed unread may otherwise
    // be left out.
    volatile std::uint8_t* const pixels = buffer.get();
    constexpr std::size_t kPage = 4096;
    for (std::size_t at = 0; at < bytes; at += kPage)
        pixels[at] = 1;
    pixels[bytes - 1] = 1;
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
    if (job == "blur" && argc == 6)
        return blur(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atof(argv[5]));
    if (job == "touch" && argc == 3)
        return touch(std::strtoull(argv[2], nullptr, 10));
    if (job == "resample" && argc == 5)
        return resample(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: see the head of jorv_bench_codec.cpp\n");
    return 2;
}
