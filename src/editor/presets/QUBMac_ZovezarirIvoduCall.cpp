// The engine call of a preset: the transfer record over the bitmap's own rows and the preset's
// settings in the engine's argument order.
#include "editor/presets/QUBMac_ZovezarirIvoduCall.h"

#include "editor/presets/PresetsLog.h"
#include "editor/presets/QUBMac_PCConfigObj.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/engine/EngineThreads.h"
#include "platform/UsableCores.h"

namespace editor {

namespace {

constexpr int kEightBitSamples = 0;

} // namespace

QUBMacCMBitmap* QUBMac_ZovezarirIvoduCall::ZovezarirIvoduFuctionCall(
    const QUBMac_PCConfigObj& config, QUBMacCMBitmap* inputImage) const
{
    if (!inputImage || inputImage->isNull())
        return nullptr;
    const long bytesPerPixel = inputImage->bitsPerPixel() / 8;
    if (bytesPerPixel < 3) {
        qCWarning(presets::lcPresets) << "A preset needs red, green and blue samples; the picture"
                                      << "has" << bytesPerPixel << "byte(s) a pixel";
        return nullptr;
    }
    std::uint8_t* first = inputImage->bitmapData();
    // The bitmap holds red, green, blue in bytes 0, 1, 2 of a pixel; its real row length is
    // passed, so padded rows are walked as they lie.
    ZovezarirIvoduImageTransfer transfer{kEightBitSamples,
                                         int(inputImage->pixelsWide()),
                                         int(inputImage->pixelsHigh()),
                                         int(inputImage->bytesPerRow()),
                                         int(bytesPerPixel),
                                         first + 0,
                                         first + 1,
                                         first + 2};
    // The engine's threads, one per processor this process may use (taskset, a container's
    // cpuset or its processor quota), not one per processor of the machine.
    correctionengine::setCoreCounter(&platform::usableCores);
    // The engine may write the strength it chose here; it is not used afterwards.
    int strength = config.getRecommendedStrength();
    const int answer = m_entry(
        &transfer, config.getTintRemoval() ? 1 : 0, config.getTintRemovalType(), 0.0f, 0,
        config.getColorvibrancy() ? 1 : 0, config.getColorVibrancyLevel(), &strength,
        config.getContrastAlgo() ? 1 : 0, CONTRASTMODE(config.getContrastType()),
        config.getContrastLevel(), BIASCURVE_NONE, 0.0f, config.getSharpness() ? 1 : 0,
        config.getImageRatio(), config.getASS() ? 1 : 0, config.getAggressiveType(),
        config.getMaxStrength(), config.getSkinToneCorrection() ? 1 : 0, config.getSkinToneLevel(),
        config.getLightdiffusion() ? 1 : 0, config.getDCF() ? 1 : 0, DCFMODE(config.getQUBCMode()));
    if (answer < 0)
        qCWarning(presets::lcPresets) << "The correction engine refused the preset"
                                      << config.getConfigName() << "with" << answer;
    return inputImage;
}

} // namespace editor
