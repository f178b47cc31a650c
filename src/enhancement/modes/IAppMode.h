// The editing mode the enhancement tool works in: touch-up (0), lasso (1) or colour correction
// (2).
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include <cstdint>

namespace enhancement {

class IAppMode {
public:
    // The display flags of a mode.
    static constexpr std::uint32_t kNoOutlines = 1;
    static constexpr std::uint32_t kMaskView = 2;
    static constexpr std::uint32_t kPenForOneClick = 4;

    virtual ~IAppMode() = default;
    // Saves the edited photo; true when it was saved.
    virtual bool OnSave(bool save) = 0;
    virtual bool OnEnter() = 0;
    virtual bool OnLeave() = 0;
    // Leaves the mode for another; with save, a failed or cancelled save answers false and
    // changes nothing.
    virtual bool OnExit(bool save) = 0;
    virtual void SelectTool(drawAction action) = 0;
    virtual void ConfigTool() = 0;

    std::int32_t m_nModeType = 0;
    std::uint32_t m_nModeFlags = 0;
};

} // namespace enhancement
