// The designer's working copy of a picture (decode, reduce to a third, save as DVF), one per
// process, in a program that loads no toolkit at start-up but its core library (the copy's paths
// and settings are its strings), as the peer tool loads none:
//   jorv_bench_workcopy <picture> <config folder>
// The copy is written to <config folder>/Temp. The exit status is 0 when the copy was made.
#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/services/CExportDetails.h"

#include "NullAppController.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The controller of a program whose configuration folder is given.
class BenchController : public jorv::test::NullAppController {
public:
    explicit BenchController(QString config)
        : m_config(std::move(config))
    {
    }
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) override
    {
        return section == QLatin1String("Dorvain") && entry == QLatin1String("ConfigPath")
            ? m_config
            : defaultString;
    }
    bool writeProfileInt(const QString&, const QString&, int) override { return true; }
    QString getApplicationPath() override { return m_config; }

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: jorv_bench_workcopy <picture> <config folder>\n");
        return 2;
    }
    return workingCopy(argv[1], argv[2]);
}
