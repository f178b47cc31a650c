// Fuzz target: the photo editor's preset file. A count in the file never makes more than the cap
// of presets, the keyword fields hold only 0 or one of their keywords' numbers, and each input
// is read in bounded time (nothing is read past the bytes given: the sanitizers watch that).
#include "Bounds.h"

#include "editor/presets/PresetFile.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(editor::presets::kMaxFileBytes))
        return -1;
    const jorvfuzz::TimeBudget budget;
    const auto presets = editor::presets::parsePresetFile(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    jorvfuzz::requireProperty(presets.size() <= std::size_t(editor::presets::kMaxPresets),
                              "at most the cap of presets");
    for (const editor::QUBMac_PCConfigObj& p : presets) {
        jorvfuzz::requireProperty(p.getTintRemovalType() >= 0 && p.getTintRemovalType() <= 3,
                                  "tint type is 0 or a keyword's number");
        jorvfuzz::requireProperty(p.getContrastType() == 0 || p.getContrastType() == 1,
                                  "contrast type is 0 or a keyword's number");
        jorvfuzz::requireProperty(p.getAggressiveType() >= 0 && p.getAggressiveType() <= 2,
                                  "aggressiveness is 0 or a keyword's number");
        jorvfuzz::requireProperty(p.getQUBCMode() == 0 || p.getQUBCMode() == 1,
                                  "DCF mode is 0 or a keyword's number");
        for (const QChar c : p.getConfigName())
            jorvfuzz::requireProperty(c.unicode() <= 127, "names are ASCII");
    }
    return 0;
}
