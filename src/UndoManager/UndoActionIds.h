// The action IDs the page commands give their actions.
#pragma once

#include <cstdint>

namespace undo::actionids {
// CAddAction, CTemplateAction.
constexpr std::uint32_t kAdd = 33009;
// CMoveAction.
constexpr std::uint32_t kMove = 33013;
// CEditAction, CChangeBGAction, CGuideEditAction.
constexpr std::uint32_t kEdit = 33021;
// CMoveOneStepAction, CMoveStepsAction.
constexpr std::uint32_t kZOrder = 33023;
// CDeleteAction, CGuideDeleteAction.
constexpr std::uint32_t kDelete = 33032;
// CPasteAction.
constexpr std::uint32_t kPaste = 33033;
// CAddHeadAction.
constexpr std::uint32_t kAddHead = 33055;
// CObjectMove.
constexpr std::uint32_t kObjectMove = 61446;
// CGuideAddAction.
constexpr std::uint32_t kGuideAdd = 11;
} // namespace undo::actionids
