// The selectors of the clipboard, z-order, alignment, placement, spacing and guide commands that
// the page view answers by name (menus, toolbar and the controller's forwarders).
#include "pageview/QUBDrawView.h"

#include <utility>

// The result tells whether the selector is one of this table's, not whether its command ran: a
// known command that validateAction turns down still answers true. Only false means the selector
// has to be handled elsewhere.
bool QUBDrawView::performLayoutAction(const QString& action)
{
    // Each entry pairs a whole selector, trailing colon included, with a member that takes no
    // argument and returns nothing. A command missing here is answered with false even if the view
    // has the method, so a new command needs its own entry.
    static const std::pair<const char*, void (QUBDrawView::*)()> kCommands[] = {
        {"onEditCopy:", &QUBDrawView::onEditCopy},
        {"copy:", &QUBDrawView::copy},
        {"onEditPaste:", &QUBDrawView::onEditPaste},
        {"paste:", &QUBDrawView::paste},
        {"onRightClickPaste:", &QUBDrawView::onRightClickPaste},
        {"onEditCut:", &QUBDrawView::onEditCut},
        {"cut:", &QUBDrawView::cut},
        {"onEditDelete:", &QUBDrawView::onEditDelete},
        {"onEditSelectAll:", &QUBDrawView::onEditSelectAll},
        {"CustomMoveFront:", &QUBDrawView::CustomMoveFront},
        {"CustomMoveBack:", &QUBDrawView::CustomMoveBack},
        {"CustomMoveForward:", &QUBDrawView::CustomMoveForward},
        {"CustomMoveBackward:", &QUBDrawView::CustomMoveBackward},
        {"onObjectVerticalCenter:", &QUBDrawView::onObjectVerticalCenter},
        {"onObjectHorizontalCenter:", &QUBDrawView::onObjectHorizontalCenter},
        {"onAlignMenuWithinSafeArea:", &QUBDrawView::onAlignMenuWithinSafeArea},
        {"pgLeft:", &QUBDrawView::pgLeft},
        {"pgRight:", &QUBDrawView::pgRight},
        {"pgTop:", &QUBDrawView::pgTop},
        {"pgBottom:", &QUBDrawView::pgBottom},
        {"pgTopLeft:", &QUBDrawView::pgTopLeft},
        {"pgTopRight:", &QUBDrawView::pgTopRight},
        {"pgBottomLeft:", &QUBDrawView::pgBottomLeft},
        {"pgBottomRight:", &QUBDrawView::pgBottomRight},
        {"pgCenterHV:", &QUBDrawView::pgCenterHV},
        {"onPgLeftCenter:", &QUBDrawView::onPgLeftCenter},
        {"onPgRightCenter:", &QUBDrawView::onPgRightCenter},
        {"onPgTopCenter:", &QUBDrawView::onPgTopCenter},
        {"onPgBottomCenter:", &QUBDrawView::onPgBottomCenter},
        {"onEqualHorizontalSpace:", &QUBDrawView::onEqualHorizontalSpace},
        {"onEqualVerticalSpace:", &QUBDrawView::onEqualVerticalSpace},
        {"onEqualSpacingHorizontalWhSafeArea:", &QUBDrawView::onEqualSpacingHorizontalWhSafeArea},
        {"onEqualSpacingVerticalWhSafeArea:", &QUBDrawView::onEqualSpacingVerticalWhSafeArea},
        {"onEqualSpacingHorizontalWSafeArea:", &QUBDrawView::onEqualSpacingHorizontalWSafeArea},
        {"onEqualSpacingVerticalWSafeArea:", &QUBDrawView::onEqualSpacingVerticalWSafeArea},
        {"onDeleteGrid:", &QUBDrawView::onDeleteGrid},
        {"onGridUniversal:", &QUBDrawView::onGridUniversal},
    };
    // A plain search in table order, so the first match wins and a second entry with the same
    // selector would never be reached.
    for (const auto& [name, command] : kCommands) {
        // The comparison is exact and case-sensitive: "copy:" matches, while "copy" and "Copy:" do
        // not.
        if (action == QLatin1String(name)) {
            // Validation is asked again at the moment of the call, with the same selector, so a
            // command that became invalid after its menu was shown does nothing.
            if (validateAction(action))
                (this->*command)();
            return true;
        }
    }
    return false;
}
