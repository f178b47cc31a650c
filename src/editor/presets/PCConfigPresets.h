// The presets of the preset file as the controller's preset source: their names for the popup,
// and preset k applied through the correction engine.
#pragma once

#include "editor/PresetSource.h"
#include "editor/presets/QUBMac_PCConfigObj.h"
#include "editor/presets/QUBMac_ZovezarirIvoduCall.h"

#include <vector>

namespace editor {

class PCConfigPresets final : public IPresetSource {
public:
    explicit PCConfigPresets(std::vector<QUBMac_PCConfigObj> presets,
                             QUBMac_ZovezarirIvoduCall call = QUBMac_ZovezarirIvoduCall())
        : m_arrConfigObj(std::move(presets))
        , m_call(call)
    {
    }

    QStringList presetNames() const override;
    // Preset k (1 = the first) through the engine; false for a k without a preset or a picture
    // the engine cannot take.
    bool applyPreset(int k, QUBMacCMBitmap& picture) const override;

    const std::vector<QUBMac_PCConfigObj>& presets() const { return m_arrConfigObj; }

private:
    std::vector<QUBMac_PCConfigObj> m_arrConfigObj;
    QUBMac_ZovezarirIvoduCall m_call;
};

} // namespace editor
