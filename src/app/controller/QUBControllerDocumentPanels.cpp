// The panels' buttons as page documents fill and close: the album-level toolbar buttons come on
// with the first page of an album and go off with its last.
#include "app/controller/QUBController.h"

#include "platform/WindowUpdateNotifier.h"

#include <array>

namespace {

// The toolbar buttons a filled page enables; an opened page also the slide-show player.
constexpr std::array kFilledButtons = {
    "otlSaveAlbum",         "otlSaveAlbumAs", "otlFullScreen", "otlActualSize", "otlExport",
    "otlEmailPages",        "otlPrint",       "otlZoomIn",     "otlZoomOut",    "otlFitToScreen",
    "otlGenerateSlideShow", "otlCloseAlbum",
};

// The toolbar buttons the last closed page disables.
constexpr std::array kClosedButtons = {
    "otlSaveAlbum",   "otlSaveAlbumAs", "otlZoomIn",     "otlZoomOut",
    "otlFitToScreen", "otlFullScreen",  "otlActualSize", "otlCut",
    "otlCopy",        "otlPaste",       "otlUndo",       "otlRedo",
    "otlPrint",       "otlExport",      "otlEmailPages", "otlGenerateSlideShow",
    "otlCloseAlbum",
};

} // namespace

void QUBController::documentFilled(const pageview::DocumentPanelState& state)
{
    IDesignerToolbar& toolbar = *m_parts.toolbar;
    for (const char* outlet : kFilledButtons)
        toolbar.setButtonEnabled(QString::fromLatin1(outlet), true);
    if (state.opened)
        toolbar.setButtonEnabled(QStringLiteral("otlPlaySlideShow"), true);
    toolbar.setLockUnlockEnabled(false);
    toolbar.setButtonEnabled(QStringLiteral("otlDualPageMode"), !state.panoramic);
    toolbar.setPasteEnabled(state.canPaste);

    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonLeft"), state.severalPages);
    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonRight"), state.severalPages);
    // The storyboard's tabs come on with the first page; their states keep following its mode.
    m_parts.storyboard->setPanelEnabled(true);
    // Then the toolbar follows the validation table, which knows which commands are there.
    if (platform::WindowUpdateNotifier* notifier = platform::WindowUpdateNotifier::shared())
        notifier->scheduleUpdate();
}

void QUBController::documentClosed(bool last)
{
    IDesignerToolbar& toolbar = *m_parts.toolbar;
    toolbar.setButtonEnabled(QStringLiteral("otlCloseAlbum"), false);
    m_parts.templates->documentClosed(last);
    if (!last)
        return;
    for (const char* outlet : kClosedButtons)
        toolbar.setButtonEnabled(QString::fromLatin1(outlet), false);
    for (const char* name : {"otlLockUnlock", "otlDualPageMode"}) {
        const QString outlet = QString::fromLatin1(name);
        toolbar.setButtonState(outlet, 0);
        toolbar.setButtonEnabled(outlet, false);
    }
    toolbar.deselect();

    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonLeft"), false);
    m_parts.gallery->setButtonEnabled(QStringLiteral("btmParentButtonRight"), false);
    if (platform::WindowUpdateNotifier* notifier = platform::WindowUpdateNotifier::shared())
        notifier->scheduleUpdate();
}

void QUBController::setFlipButtonEnabled(bool enabled)
{
    m_parts.templates->setFlipButtonEnabled(enabled);
}

void QUBController::setPositionBtnEnabled()
{
    m_parts.templates->setPositionBtnEnabled();
}
