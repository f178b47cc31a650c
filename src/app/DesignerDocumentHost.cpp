// The controller's answers to the page document.
#include "app/DesignerDocumentHost.h"

#include "app/QUBController.h"

#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>

bool DesignerDocumentHost::isNew() const
{
    // The flag lives in the controller, so a change made there is seen here at once; the document
    // counter, by contrast, is kept in this host.
    return m_controller.m_blIsNew;
}

void DesignerDocumentHost::setIsNew(bool isNew)
{
    m_controller.m_blIsNew = isNew;
}

void DesignerDocumentHost::setCurrentAlbIdx(int index)
{
    // The index is stored as given, with no range check against the album.
    m_controller.m_nCurrentAlbIdx = index;
}

bool DesignerDocumentHost::fullScreenMode() const
{
    return m_controller.m_bFullScreenMode;
}

void DesignerDocumentHost::closeDocWhenVirtualMemoryIsLow()
{
    m_controller.closeDocWhenVirtualMemoryIsLow();
}

bool DesignerDocumentHost::writeProfileString(const QString& section, const QString& entry, const QString& value)
{
    return m_controller.writeProfileString(section, entry, value);
}

void DesignerDocumentHost::updateFilListFromUndoManager(CPaintObj* pNewObj, bool blDelete)
{
    // An opened page registers its objects as new ones; a deleted one drops them.
    if (blDelete)
        m_controller.updateFilListFromUndoManager(pNewObj, nullptr, true);
    else
        m_controller.updateFilListFromUndoManager(nullptr, pNewObj, false);
}

void DesignerDocumentHost::calculatePageDimensions()
{
    // The dialogs part starts as a null object, so the call needs no check before a real one is
    // installed.
    m_controller.parts().dialogs->calculatePageDimensions();
}

void DesignerDocumentHost::closeAlbum()
{
    m_controller.closeAlbum();
}

bool DesignerDocumentHost::shouldCloseAlbum() const
{
    return m_controller.m_blShouldClosealbum;
}

IPageDocument* DesignerDocumentHost::getActiveDoc()
{
    return m_controller.getActiveDoc();
}

void DesignerDocumentHost::refreshStoryBoard()
{
    m_controller.refreshStoryBoard();
}

void DesignerDocumentHost::onUpdateprjCatalog(PageThumbHandover& handover)
{
    // Without a list or a thumbnail nothing is added, and the entry keeps its old format number.
    if (!handover.list || !handover.thumbnail)
        return;
    // Catalogue format numbers follow the list's own: templates + 100, pages + 101.
    handover.entry.formatNumber = handover.list->getMaxFormats() + (m_controller.isTemplateMode() ? 100 : 101);
    // The number was taken before this entry joins the list: with getMaxFormats() at 5, a template
    // gets 105 and a page 106. It is written into the caller's handover, so the caller can read it
    // afterwards.
    handover.list->addData(handover.entry, *handover.thumbnail);
}

bool DesignerDocumentHost::waterMarkOn() const
{
    return m_controller.m_blWaterMarkOn;
}

void DesignerDocumentHost::notifyPageLog(const QString& pageName, const QString& pageInfo, const QString& fileMode)
{
    // The report folder is empty until setReportFolder is called, and an empty one would put the
    // file at the root, as "/P1.inf". A slash in the page name would lead into another folder.
    // With folder "/r" and page "P1" the report goes to "/r/P1.inf".
    if (m_szFilePath.isEmpty() || pageName.isEmpty() || pageName.contains(QLatin1Char('/')))
        return;
    m_controller.write2PageFile(pageInfo, m_szFilePath + QLatin1Char('/') + pageName + QStringLiteral(".inf"), fileMode);
}

void DesignerDocumentHost::notifyExportLog(const QString& text, bool found)
{
    m_controller.notifyExportLog(text, found);
}
