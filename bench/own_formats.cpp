// Throughput of the own formats' cipher and codecs: DES over a buffer, and a QUC page saved and
// loaded with rows and with a JPEG body.
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/CDes.h"
#include "PictureLib/picture/CPicture.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_DesBuffer(benchmark::State& state)
{
    std::vector<char> buffer(static_cast<std::size_t>(state.range(0)), 'x');
    CDes des;
    des.initkey("Bench#01");
    for (auto _ : state) {
        des.encryptMac(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DesBuffer)->Arg(1 << 20);

void BM_DesKeySchedule(benchmark::State& state)
{
    CDes des;
    for (auto _ : state) {
        des.initkey("Bench#01");
        benchmark::DoNotOptimize(des.schedule().data());
    }
}
BENCHMARK(BM_DesKeySchedule);

CPicture makePage(int width, int height)
{
    CPicture page(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24, 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = page.GetBits(static_cast<std::uint32_t>(y));
        for (int i = 0; i < width * 3; ++i)
            row[i] = static_cast<std::uint8_t>((i / 3 + y) ^ (i * 7));
    }
    page.SetEncrptionKey("Bench#01");
    page.info.encption = 1;
    page.info.nImgVersion = 1;
    return page;
}

// Save and load of a 2000 x 1500 page; the argument is the save option (0 rows, 1 JPEG body).
void BM_QucPageRoundTrip(benchmark::State& state)
{
    CPicture page = makePage(2000, 1500);
    page.info.nSaveOption = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        CPicMemFile file;
        file.Open();
        file.Alloc(page.GetSize() + (1u << 20));
        page.Encode(&file, PICTURE_FORMAT_QUC);
        CPicture back;
        back.SetEncrptionKey("Bench#01");
        back.info.nImgVersion = 1;
        back.Decode(file.pBuffer, static_cast<std::uint32_t>(file.nSize), PICTURE_FORMAT_QUC);
        benchmark::DoNotOptimize(back.GetBits());
    }
}
BENCHMARK(BM_QucPageRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
