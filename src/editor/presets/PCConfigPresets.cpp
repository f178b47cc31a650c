// The preset file's presets behind the controller's preset popup.
#include "editor/presets/PCConfigPresets.h"

namespace editor {

QStringList PCConfigPresets::presetNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_arrConfigObj.size()));
    // Names keep the order of the vector, so the name at index i belongs to preset i + 1.
    for (const QUBMac_PCConfigObj& preset : m_arrConfigObj)
        names << preset.getConfigName();
    return names;
}

bool PCConfigPresets::applyPreset(int k, QUBMacCMBitmap& picture) const
{
    // Testing k < 1 first keeps a negative k from turning into a huge size_t.
    if (k < 1 || std::size_t(k) > m_arrConfigObj.size())
        return false;
    return m_call.ZovezarirIvoduFuctionCall(m_arrConfigObj[std::size_t(k) - 1], &picture)
        != nullptr;
}

} // namespace editor
