// Where the controller's preset popup gets its presets (setConfigData).
#pragma once

#include <QStringList>

class QUBMacCMBitmap;

namespace editor {

class IPresetSource {
public:
    virtual ~IPresetSource() = default;
    // The names of the correction presets, in the order of the preset file.
    virtual QStringList presetNames() const = 0;
    // Corrects the picture in place with preset k (1 = the first preset); false when it was not
    // corrected.
    virtual bool applyPreset(int k, QUBMacCMBitmap& picture) const = 0;
};

// No presets (the preset file was missing): nothing to list or apply.
class NullPresetSource final : public IPresetSource {
public:
    QStringList presetNames() const override { return {}; }
    bool applyPreset(int /*k*/, QUBMacCMBitmap& /*picture*/) const override { return false; }
};

} // namespace editor
