// The stand-in for the service the album setup declares (albumsetup/NewAlbumCreation.h): the
// designer around a new album. Its page documents ask the page size as the real ones do, join the
// album where their opening says and leave a page file; what the creation tells the storyboard,
// the ruler and the profile is recorded.
#pragma once

#include "albumsetup/AlbumPageOperations.h"
#include "albumsetup/AlbumSettingsHost.h"
#include "albumsetup/CDlgOpenAlbumHost.h"
#include "albumsetup/NewAlbumCreation.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageview/document/QUBDocument.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace jorv::test {

class FakeNewAlbumHost : public albumsetup::INewAlbumHost {
public:
    // What the page settings held when the page document of an index was made.
    struct MadePage {
        int index = -1;
        bool cover = false;
        int width = 0;
        int height = 0;
        float coverWidth = 0;
        float coverHeight = 0;
        int pageCnt = -1;
        bool isNew = false;
    };

    CAlbumManager& takeAlbum(std::unique_ptr<CAlbumManager> album) override
    {
        m_album = std::move(album);
        return *m_album;
    }
    CAlbumManager* album() const override { return m_album.get(); }
    int currentAlbIdx() const override { return index; }
    // The controller's page index and new-page flag, as the album settings dialog sets them.
    void setCurrentAlbIdx(int value) { index = value; }
    void setIsNew(bool value) { isNew = value; }
    // The page made is the current page while it is made, as the controller makes it.
    bool makePageFile(const pageview::NewPageOpening& opening, int pageCnt) override
    {
        index = opening.index;
        if (creation)
            creation->calculatePageDimensions();
        const CPageSettings& settings = m_album->getPageSettings();
        pages.push_back({index, settings.isCoverPage(), settings.getWidth(), settings.getHeight(),
                         settings.coverPageWidth(), settings.coverPageHeight(), pageCnt,
                         opening.isNew});
        // A new page joins the album as a page document joins it (saving the album unless the
        // creation holds the saves back).
        if (opening.isNew)
            m_album->insertDocument(index, nullptr, true);
        else
            m_album->addActiveDoc(nullptr, index);
        touch(m_album->getPagePath(index, getPageExt()));
        return true;
    }
    void showStoryboardPage(const QString& pageFile, int at) override
    {
        storyboard.append(at);
        storyboardFilesPresent = storyboardFilesPresent && QFileInfo::exists(pageFile);
    }
    void switchOfDualPageMode() override {}
    void refreshRedIndicatorsCtrlForTemplate() override {}
    int rulerUnitMode() const override { return 0; }
    void setRulerFromCenter(bool value) override { rulerFromCenter = value; }
    void recordLastProject(const CAlbumManager&) override {}
    void setLastAlbumDetails(const QString& albumName) override { lastAlbumName = albumName; }
    void writeAppSettings() override {}
    int getProfileInt(const QString& section, const QString& entry, int defaultVal) override
    {
        return profile.value(section + QLatin1Char('/') + entry, defaultVal);
    }
    void writeProfileInt(const QString& section, const QString& entry, int value) override
    {
        profile[section + QLatin1Char('/') + entry] = value;
    }
    QString getPageExt() const override { return QStringLiteral(".xpg"); }

    // The creation whose page sizes the page documents ask, as the real ones ask the dialog.
    albumsetup::NewAlbumCreation* creation = nullptr;
    int index = -1;
    bool isNew = false;
    bool rulerFromCenter = false;
    std::vector<MadePage> pages;
    QList<int> storyboard;
    bool storyboardFilesPresent = true;
    QString lastAlbumName;
    QMap<QString, int> profile;

private:
    std::unique_ptr<CAlbumManager> m_album;
};

// The open album's page operations: deletes and moves happen in the album's real page list (when
// one is given) and are recorded with their indices; added pages and imports are recorded, the
// check boxes kept as the real operations keep them.
class FakeAlbumPageOperations : public albumsetup::IAlbumPageOperations {
public:
    struct Import {
        QStringList pages;
        QStringList albums;
        albumsetup::ImportChoices choices;
        // m_blImportPages while the import ran.
        bool importFlag = false;
    };
    void deletePage(int index) override
    {
        deleted.append(index);
        if (album)
            album->deletePage(index);
    }
    void swapPages(int from, int to) override
    {
        swapped.append({from, to});
        if (album)
            album->swapDocument(from, to, false);
    }
    void addPagesToAlbum(const QString& pagePath) override { added.append(pagePath); }
    void addTempaltesToAlbum(const QString&, const QString&) override {}
    void importPages(const QStringList& pages, const QStringList& albums) override
    {
        imports.push_back({pages, albums, m_choices, importMode ? importMode() : false});
    }
    albumsetup::ImportChoices& choices() override { return m_choices; }

    CAlbumManager* album = nullptr;
    QList<int> deleted;
    QList<QPair<int, int>> swapped;
    QStringList added;
    // Reads m_blImportPages when an import starts.
    std::function<bool()> importMode;
    std::vector<Import> imports;

private:
    albumsetup::ImportChoices m_choices;
};

// The designer around the album settings dialog, over the album of a FakeNewAlbumHost: new pages
// are made as the creation makes them, re-laid pages record the size the page settings give them,
// the storyboard is a list of page files and the controller's flags are kept.
class FakeAlbumSettingsHost : public albumsetup::IAlbumSettingsHost {
public:
    struct RelaidPage {
        int index = -1;
        bool cover = false;
        int width = 0;
        int height = 0;
        bool isNew = true;
        bool modifyPageInfo = false;
    };

    explicit FakeAlbumSettingsHost(FakeNewAlbumHost& albumHost)
        : m_albumHost(albumHost)
    {
        operations.album = albumHost.album();
        setPageOperations(&operations);
    }

    CAlbumManager* album() const override { return m_albumHost.album(); }
    void setModifyPageInfo(bool on) override { modifyPageInfo = on; }
    void setChangePagePropertiesIsRunning(bool on) override
    {
        running = on;
        if (on)
            everRunning = true;
    }
    void setCurrentAlbIdx(int index) override { m_albumHost.setCurrentAlbIdx(index); }
    void setIsNew(bool isNew) override { m_albumHost.setIsNew(isNew); }
    void closePageDocuments(int count) override { closedBelow = count; }
    bool makePageFile(int pageCnt) override
    {
        inserted.append(m_albumHost.index);
        return m_albumHost.makePageFile({m_albumHost.index, m_albumHost.isNew}, pageCnt);
    }
    bool relayPage(int index) override
    {
        const CPageSettings& settings = album()->getPageSettings();
        relaid.push_back({index, settings.isCoverPage(), settings.getWidth(), settings.getHeight(),
                          m_albumHost.isNew, modifyPageInfo});
        return true;
    }
    void clearStoryboardPages() override { storyboard.clear(); }
    void showStoryboardPage(const QString& pageFile, int index) override
    {
        storyboard.insert(std::min<qsizetype>(index, storyboard.size()), pageFile);
    }
    void openPage(int index) override { openedPage = index; }
    void refreshStoryBoard() override { ++refreshed; }
    QString getPageExt() const override { return QStringLiteral(".xpg"); }
    albumsetup::IAlbumPageOperations* pageOperations() const override { return m_operations; }
    void setPageOperations(albumsetup::IAlbumPageOperations* installed)
    {
        m_operations = installed;
    }

    FakeAlbumPageOperations operations;
    bool modifyPageInfo = false;
    bool running = false;
    bool everRunning = false;
    int closedBelow = -1;
    QList<int> inserted;
    std::vector<RelaidPage> relaid;
    QStringList storyboard;
    int openedPage = -1;
    int refreshed = 0;

private:
    FakeNewAlbumHost& m_albumHost;
    albumsetup::IAlbumPageOperations* m_operations = nullptr;
};

// The designer as the open-album dialog asks it: preferences and flags answered from public
// fields, and what opening and OK do recorded (the Projects categories are those of the installed
// category host).
class FakeOpenAlbumHost : public albumsetup::IOpenAlbumHost {
public:
    QVariant preference(const QString& key) override { return preferences.value(key); }
    void setPreference(const QString& key, const QVariant& value) override
    {
        preferences[key] = value;
    }
    QVariant lastSelInfo(const QString& key) override { return lastSel.value(key); }
    void setRecentProjectFile(const QString& path) override { recentProjectFile = path; }
    QString pageExtension() override { return QStringLiteral(".xpg"); }
    void setThumbOpenMode(int kind) override { thumbOpenMode = kind; }
    bool importPagesMode() override { return importPages; }
    void setImportPagesMode(bool on) override { importPages = on; }
    void setTemplateMode(bool on) override { templateMode = on; }
    bool importAlbumFlag() override { return importAlbum; }
    void setImportAlbumFlag(bool on) override { importAlbum = on; }
    void takeAlbum(std::unique_ptr<CAlbumManager> taken) override { album = std::move(taken); }
    void openPageFile(int index, const QString& path) override
    {
        openedPages.push_back({index, path});
        currentPage = true;
    }
    void fillStoryBoard() override { ++storyboardFills; }
    void showFavourite(const QString& path) override { favourites << path; }
    void albumOpened() override { ++albumsOpened; }
    bool hasCurrentPage() override { return currentPage; }
    void finishOk(bool refreshGallery) override { finishes.push_back(refreshGallery); }
    albumsetup::IAlbumPageOperations* pageOperations() override { return operations; }

    QVariantMap preferences;
    QVariantMap lastSel;
    QString recentProjectFile;
    int thumbOpenMode = 3;
    bool importPages = false;
    bool templateMode = true;
    bool importAlbum = false;
    bool currentPage = false;
    std::unique_ptr<CAlbumManager> album;
    std::vector<std::pair<int, QString>> openedPages;
    int storyboardFills = 0;
    QStringList favourites;
    int albumsOpened = 0;
    std::vector<bool> finishes;
    albumsetup::IAlbumPageOperations* operations = nullptr;
};

} // namespace jorv::test
