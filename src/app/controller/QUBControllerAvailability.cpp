// The first rows of menu validation: items whose command needs an open page, a selection, or a
// part of the designer that is not there yet are disabled, so that no enabled item does nothing.
#include "app/controller/QUBController.h"

#include "app/windows/QUBToolbarController.h"

#include "pageview/PageViewServices.h"
#include "platform/Fs.h"

#include <QStringList>

namespace {

// Commands that act on the open page (or on its album through it).
const QStringList& pageActions()
{
    static const QStringList actions{
        QStringLiteral("closeAlbum:"),
        QStringLiteral("onFileSave:"),
        QStringLiteral("onFileSaveAs:"),
        QStringLiteral("onPrintBtnClick:"),
        QStringLiteral("onZoomIn:"),
        QStringLiteral("onZoomOut:"),
        QStringLiteral("onZoomActual:"),
        QStringLiteral("onZoomFitToScreen:"),
        QStringLiteral("onFullScreen:"),
        QStringLiteral("onDualPageClk:"),
        QStringLiteral("onRectangle:"),
        QStringLiteral("onRoundRectangle:"),
        QStringLiteral("onEllipse:"),
        QStringLiteral("onLine:"),
        QStringLiteral("viewPreviousPage:"),
        QStringLiteral("viewNextPage:"),
        QStringLiteral("onChangeAlbumProperties:"),
        QStringLiteral("fillBackground:"),
        QStringLiteral("flipTemplates:"),
        QStringLiteral("addTemplateToFavourite:"),
    };
    return actions;
}

// What full-screen mode takes away, as the toolbar's full-screen switch does.
const QStringList& windowedActions()
{
    static const QStringList actions{
        QStringLiteral("newDocument:"),      QStringLiteral("onOpenAlbumMenuClick:"),
        QStringLiteral("closeAlbum:"),       QStringLiteral("onExportClick:"),
        QStringLiteral("onEmailBtnClick:"),  QStringLiteral("onDualPageClk:"),
        QStringLiteral("showHideGallery:"),  QStringLiteral("showHideStoryboard:"),
        QStringLiteral("showHideTemplate:"),
    };
    return actions;
}

// Commands of the gallery panel: only the real panel carries them out.
const QStringList& galleryActions()
{
    static const QStringList actions{
        QStringLiteral("viewPreviousPage:"), QStringLiteral("viewNextPage:"),
        QStringLiteral("onTextMenuClick:"),  QStringLiteral("onMultiLnTextMenuClick:"),
        QStringLiteral("onPhotosClk:"),      QStringLiteral("onClipArtsClk:"),
        QStringLiteral("onBorderClk:"),      QStringLiteral("onMaskClk:"),
        QStringLiteral("onBGTextureClk:"),   QStringLiteral("onShowColorBalance:"),
    };
    return actions;
}

// Commands of the template panel.
const QStringList& templateActions()
{
    static const QStringList actions{
        QStringLiteral("appendPage:"),
        QStringLiteral("replacePage:"),
        QStringLiteral("addTemplateToFavourite:"),
        QStringLiteral("importPages:"),
        QStringLiteral("fillBackground:"),
        QStringLiteral("flipTemplates:"),
    };
    return actions;
}

// The export subsystem's dialogs (export, e-mail, slide show).
const QStringList& pageDialogActions()
{
    static const QStringList actions{
        QStringLiteral("onExportClick:"),
        QStringLiteral("onEmailBtnClick:"),
        QStringLiteral("onPrepareSlides:"),
    };
    return actions;
}

} // namespace

bool QUBController::isActionAvailable(const QString& action, bool hasPage,
                                      std::size_t selected) const
{
    if (m_bFullScreenMode && windowedActions().contains(action))
        return false;
    if (!hasPage && (pageActions().contains(action) || pageDialogActions().contains(action)))
        return false;
    if (galleryActions().contains(action) && !m_parts.gallery->exists())
        return false;
    if (templateActions().contains(action) && !m_parts.templates->offersCommand(action))
        return false;
    if (pageDialogActions().contains(action) && !PageViewServices::dialogs())
        return false;
    const IAlbumDialogs& dialogs = *m_parts.dialogs;
    if (action == QLatin1String("newDocument:"))
        return dialogs.hasNewAlbumDialog();
    // The album settings dialog works on the open album.
    if (action == QLatin1String("onChangeAlbumProperties:"))
        return dialogs.hasAlbumSettingsDialog() && m_ptrAlbumData != nullptr;
    if (action == QLatin1String("onImportTemplate:"))
        return dialogs.hasImportTemplateDialog();
    if (action == QLatin1String("onSSPlay:"))
        return dialogs.hasSlideShowLibrary();
    if (action == QLatin1String("onShowHelp:"))
        return platform::Fs::isRegularFile(QUBToolbarController::helpDocument());
    if (action == QLatin1String("onPriceLinkBtnClick:"))
        return platform::Fs::isRegularFile(QUBToolbarController::introPage());
    if (action == QLatin1String("onCropMenuClk:"))
        return hasPage && m_parts.gallery->buttonEnabled(QStringLiteral("m_BTMPARENT_BTN_CROP"));
    // Lock and the alignments act on the selection only.
    if (action == QLatin1String("lockObject:"))
        return selected > 0;
    return true;
}
