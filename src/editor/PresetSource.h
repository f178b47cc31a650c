// Where the controller's preset popup gets its presets (setConfigData).
#pragma once

#include <QStringList>

namespace editor {

class IPresetSource {
public:
    virtual ~IPresetSource() = default;
    // The names of the correction presets, in the order of the preset file.
    virtual QStringList presetNames() const = 0;
};

// No presets yet: the popup holds only "Choose_Config".
class NullPresetSource final : public IPresetSource {
public:
    QStringList presetNames() const override { return {}; }
};

} // namespace editor
