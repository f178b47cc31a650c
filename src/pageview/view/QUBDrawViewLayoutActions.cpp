// Commands by name: the lookup every selector table of the page view shares, and the selectors of
// the clipboard, z-order, alignment, placement, spacing and guide commands that
// the page view answers (menus, toolbar and the controller's forwarders).
#include "pageview/view/QUBDrawView.h"

// The answer tells whether the name belongs to this table, so a caller can go on to another table
// on false. The validated argument is left to its declared default.
bool QUBDrawView::performLayoutAction(const QString& action)
{
    // Built once, on the first call. Each entry pairs a selector, including its colon, with a
    // method that takes no arguments. Pairs such as "copy:" and "onEditCopy:" keep separate
    // methods, so a change to one does not by itself reach the other. A new command needs a line
    // here to be found by name.
    static const NamedCommand kCommands[] = {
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
        {"onAlignVerticalCenter:", &QUBDrawView::onAlignVerticalCenter},
        {"onAlignHorizontalCenter:", &QUBDrawView::onAlignHorizontalCenter},
        {"onObjectVerticalCenter:", &QUBDrawView::onObjectVerticalCenter},
        {"onObjectHorizontalCenter:", &QUBDrawView::onObjectHorizontalCenter},
        {"onObjectLeftAlign:", &QUBDrawView::onObjectLeftAlign},
        {"onObjectTopAlign:", &QUBDrawView::onObjectTopAlign},
        {"onObjectRightAlign:", &QUBDrawView::onObjectRightAlign},
        {"onObjectBottomAlign:", &QUBDrawView::onObjectBottomAlign},
        {"onAlignObCenter:", &QUBDrawView::onAlignObCenter},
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
    return runNamedCommand(action, kCommands);
}

// Searches the table in order, and the first match ends the search, so a second entry with the
// same name would not be reached.
bool QUBDrawView::runNamedCommand(const QString& action, std::span<const NamedCommand> commands,
                                  bool validated)
{
    for (const auto& [name, command] : commands) {
        // The comparison is exact and minds case and colon: "copy" does not find "copy:".
        if (action == QLatin1String(name)) {
            // validateAction is asked only when validated is set. A command it refuses is not run
            // but still counts as found, which stops a caller from looking for the name elsewhere.
            if (!validated || validateAction(action))
                (this->*command)();
            return true;
        }
    }
    return false;
}
