// One page of the album, open in a window or not: its name (also its page file's name), its
// open document if any, its own guide lines and two flags.
#pragma once

#include "pageobjects/GridLine.h"

#include <QString>

#include <memory>
#include <vector>

class IPageDocument;

class CActiveAlbumPage {
public:
    using Guide = std::shared_ptr<GridLine>;

    // init: no guides, no current guide, empty name, no document, page number 0, both flags YES.
    CActiveAlbumPage();

    // The open document, null while the page is closed; not owned.
    IPageDocument* m_ptrDoc() const { return m_pDoc; }
    void setDocPtr(IPageDocument* document) { m_pDoc = document; }

    const QString& getAlbumPageName() const { return m_szAlbumPageName; }
    void setAlbumPageName(const QString& name) { m_szAlbumPageName = name; }
    int getPageNo() const { return m_iPageNo; }
    void setPageNo(int pageNo) { m_iPageNo = pageNo; }
    bool isNew() const { return m_bIsNew; }
    void setIsNew(bool isNew) { m_bIsNew = isNew; }
    bool applyAlbumManagerSettings() const { return m_bApplyAlbumManagerSettings; }
    void setApplyAlbumManagerSettings(bool apply) { m_bApplyAlbumManagerSettings = apply; }

    // A page name may name a page file: a single, non-empty path component other than "." and
    // "..", of at most kMaxNameBytes bytes in the file system's encoding. The name comes from the
    // album file, so a name that would reach outside the album's page folder is never used to
    // build a path, and a name too long for a file is refused before anything is to be saved
    // under it.
    static bool isValidPageName(const QString& name);
    // The longest file name of the usual file systems (255 bytes) less room for the extensions
    // and suffixes the programs add to a page or album name.
    static constexpr qsizetype kMaxNameBytes = 255 - 16;
    // The page file of this page in the open album (project folder, project name, page name and
    // the page extension); empty without an open album or with an unusable page name.
    QString pageFilePath() const;
    // Saves an edited open page to its page file; a closed or unchanged page writes nothing.
    // False when an edited page could not be written (it stays edited).
    bool saveAlbumPage();
    // The same through the document's second save operation, then marks the document unchanged.
    void saveAlbumPage2();

    // Guides of this page, in the order they were added; a guide may be added twice.
    void addActivePageGridLine(Guide guide);
    int getPageGridLinesCount() const { return int(m_arrActivePageGridLines.size()); }
    // The guide at the index, or null outside 0 to count - 1.
    Guide getGridLineObject(int index) const;
    // Removes the guide at the index (nothing outside 0 to count - 1).
    void removePageGridLineIndex(int index);
    // Removes every occurrence of the guide (by identity).
    void removePageGridLine(const GridLine* guide);
    // The first guide whose hit rectangle contains the point, or null.
    Guide getGridLineFromPoint(const platform::Point& point) const;
    // Draws every guide as a page guide, the current one as selected.
    void drawPageGridLines();

    // The guide selected on this page (m_pCurrentActiveGridLine); not owned: it is gone once
    // nobody holds it any more.
    Guide getCurrentActiveGridLine() const { return m_pCurrentActiveGridLine.lock(); }
    void setCurrentActiveGridLine(const Guide& guide) { m_pCurrentActiveGridLine = guide; }

private:
    std::vector<Guide> m_arrActivePageGridLines;
    std::weak_ptr<GridLine> m_pCurrentActiveGridLine;
    QString m_szAlbumPageName;
    IPageDocument* m_pDoc = nullptr;
    int m_iPageNo = 0;
    bool m_bIsNew = true;
    bool m_bApplyAlbumManagerSettings = true;
};
