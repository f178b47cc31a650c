// The base of the enhancement tool's undo actions: an action bound to the drawing view, recorded
// for the view's document.
#pragma once

#include "UndoManager/core/CAction.h"

#include <QPointer>

#include <cstdint>

namespace enhancement {

class QUBDrawView;
class QUBMacEnhancementDocument;

// The action numbers.
namespace actionid {
constexpr std::uint32_t kAdd = 101;
constexpr std::uint32_t kDelete = 10001;
constexpr std::uint32_t kEdit = 10002;
constexpr std::uint32_t kMove = 10003;
constexpr std::uint32_t kSize = 10004;
constexpr std::uint32_t kClone = 10202;
} // namespace actionid

class CMAction : public CAction {
public:
    // The target is the view's document; the action registers when done.
    CMAction(QUBDrawView* view, std::uint32_t id);
    // The view forgets the action when it was its last one.
    ~CMAction() override;

    // Does the view's pending last action when it is not done, finishes it, then registers.
    void Do() override;
    // As CAction's, then the view's window becomes the key window.
    void Undo() override;
    void Redo() override;

    QUBDrawView* view() const { return m_view.data(); }
    QUBMacEnhancementDocument* document() const;

protected:
    // The whole view drawn again.
    void redraw() const;

private:
    QPointer<QUBDrawView> m_view;
    [[maybe_unused]] std::int32_t m_nReserved = 0;
};

} // namespace enhancement
