// Active album pages: saving an open page and keeping its guide lines.
#include "QUBArchiving/CActiveAlbumPage.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "platform/Document.h"
#include "platform/Strings.h"

#include <QFile>

#include <algorithm>

// Builds a page's file path from its name, saves the open document there and keeps the page's
// guides. Both save methods return early for a closed or unedited document and then rely on
// pageFilePath, whose empty result means that nothing may be written. The folder comes from the
// album of the installed controller, since a page holds no link to its album. Null guides are
// refused on entry, so the hit test and the drawing loop can use each entry directly.
CActiveAlbumPage::CActiveAlbumPage()
    : m_szAlbumPageName(QLatin1String(""))
{
}

bool CActiveAlbumPage::isValidPageName(const QString& name)
{
    // The limit applies to encoded bytes, not characters: 120 letters of two bytes each make 240
    // bytes and exceed 255 - 16 = 239.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
        && QFile::encodeName(name).size() <= kMaxNameBytes;
}

QString CActiveAlbumPage::pageFilePath() const
{
    const auto app = AppServices::controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    if (!album || !isValidPageName(m_szAlbumPageName))
        return {};
    return platform::Strings::format(
        QStringLiteral("%@%@%@%@%@%@"),
        {album->get_LBM_ParentPath(), "/", album->getProjectName(), "/", m_szAlbumPageName,
         platform::Strings::localized(QStringLiteral("IDS_PAGEFILE_EXT"))});
}

bool CActiveAlbumPage::saveAlbumPage()
{
    if (!m_pDoc || !m_pDoc->isDocumentEdited())
        return true;
    const QString path = pageFilePath();
    // An edited page without a usable path counts as a failed save.
    return !path.isEmpty() && m_pDoc->onSaveDocument(path);
}

void CActiveAlbumPage::saveAlbumPage2()
{
    if (!m_pDoc || !m_pDoc->isDocumentEdited())
        return;
    const QString path = pageFilePath();
    if (path.isEmpty())
        return;
    m_pDoc->onSaveDocument2(path);
    m_pDoc->updateChangeCount(platform::ChangeCleared);
}

void CActiveAlbumPage::addActivePageGridLine(Guide guide)
{
    if (guide)
        m_arrActivePageGridLines.push_back(std::move(guide));
}

CActiveAlbumPage::Guide CActiveAlbumPage::getGridLineObject(int index) const
{
    if (index < 0 || index >= getPageGridLinesCount())
        return nullptr;
    return m_arrActivePageGridLines[std::size_t(index)];
}

void CActiveAlbumPage::removePageGridLineIndex(int index)
{
    if (index >= 0 && index < getPageGridLinesCount())
        m_arrActivePageGridLines.erase(m_arrActivePageGridLines.begin() + index);
}

void CActiveAlbumPage::removePageGridLine(const GridLine* guide)
{
    std::erase_if(m_arrActivePageGridLines, [guide](const Guide& g) { return g.get() == guide; });
}

CActiveAlbumPage::Guide CActiveAlbumPage::getGridLineFromPoint(const platform::Point& point) const
{
    for (const Guide& guide : m_arrActivePageGridLines) {
        if (guide->getGirddLineRect().containsPoint(point))
            return guide;
    }
    return nullptr;
}

void CActiveAlbumPage::drawPageGridLines()
{
    // Null when the selected guide no longer exists; it then equals no entry, and every guide is
    // drawn unselected.
    const Guide current = getCurrentActiveGridLine();
    for (const Guide& guide : m_arrActivePageGridLines)
        guide->Draw(guide == current, false);
}
