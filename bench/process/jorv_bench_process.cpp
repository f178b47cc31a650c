// One job of the library per process, on files made by scripts/bench, so that whole processes
// can be timed against the peer tools on the same pictures (decode and resample are in
// jorv_bench_codec, which links the image library alone):
//   workcopy <picture> <config folder>  the designer's working copy (decode, a third, DVF save)
//   blur <raw rgba> <w> <h> <radius>    GBlur in place, the result written to <raw rgba>.out;
//                                       prints the blur's own time
//   outerglow <w> <h> <size>            the outer glow of a rounded rectangle; prints its time
//   innerglow <w> <h> <size>            the inner glow of the same; prints its time
// The exit status is 0 when the job succeeded.
#include "BenchShape.h"
#include "BenchRawFile.h"
#include "effects/AppServices.h"
#include "effects/services/CExportDetails.h"
#include "effects/records/CGlowData.h"
#include "effects/kernels/GBlur.h"
#include "PictureLib/QUBMacCMBitmap.h"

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

// The controller of a program whose configuration folder is given.
class BenchController : public IAppController {
public:
    explicit BenchController(QString config) : m_config(std::move(config)) {}
    int getProfileInt(const QString&, const QString&, int defaultVal) override { return defaultVal; }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        return section == QLatin1String("Dorvain") && entry == QLatin1String("ConfigPath")
                   ? m_config
                   : defaultString;
    }
    bool writeProfileInt(const QString&, const QString&, int) override { return true; }
    QString getApplicationPath() override { return m_config; }
    QString browseImageFile(const QString& path, unsigned, const platform::Size&, const QString&,
                            bool) override
    {
        return path;
    }
    bool isTemplateMode() const override { return false; }
    bool changeModeForFlip() const override { return false; }
    bool flagOpen() const override { return false; }
    IAlbumManager* albumData() const override { return nullptr; }
    IAppInfo* appInfo() const override { return nullptr; }

private:
    QString m_config;
};

int workingCopy(const char* path, const char* config)
{
    AppServices::install(std::make_shared<BenchController>(QString::fromLocal8Bit(config)));
    const bool made = g_ExportDetails.GetBitmap(QString::fromLocal8Bit(path)) != nullptr;
    AppServices::install(nullptr);
    return made ? 0 : 1;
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
    const bench::BenchShape object(*picture);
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
    if (job == "workcopy" && argc == 4)
        return workingCopy(argv[2], argv[3]);
    if (job == "blur" && argc == 6)
        return blur(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atof(argv[5]));
    if ((job == "outerglow" || job == "innerglow") && argc == 5)
        return glow(std::atol(argv[2]), std::atol(argv[3]), std::atoi(argv[4]), job == "outerglow");
    std::fprintf(stderr, "usage: see the head of jorv_bench_process.cpp\n");
    return 2;
}
