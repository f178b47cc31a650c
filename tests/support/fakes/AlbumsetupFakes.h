// The stand-in for the service the album setup declares (albumsetup/NewAlbumCreation.h): the
// designer around a new album. Its page documents ask the page size as the real ones do, join the
// album at the controller's index and leave a page file; what the creation tells the storyboard,
// the ruler and the profile is recorded.
#pragma once

#include "albumsetup/NewAlbumCreation.h"

#include "QUBArchiving/CAlbumManager.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <QMap>
#include <QString>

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
    void setCurrentAlbIdx(int value) override { index = value; }
    void setIsNew(bool value) override { isNew = value; }
    bool makePageFile(int pageCnt) override
    {
        if (creation)
            creation->calculatePageDimensions();
        const CPageSettings& settings = m_album->getPageSettings();
        pages.push_back({index, settings.isCoverPage(), settings.getWidth(), settings.getHeight(),
                         settings.coverPageWidth(), settings.coverPageHeight(), pageCnt, isNew});
        m_album->addActiveDoc(nullptr, index);
        touch(m_album->getPagePath(index, getPageExt()));
        return true;
    }
    void showStoryboardPage(const QString& pageFile, int at) override
    {
        storyboard.append(at);
        storyboardFilesPresent = storyboardFilesPresent && QFileInfo::exists(pageFile);
    }
    void setRulerFromCenter(bool value) override { rulerFromCenter = value; }
    void setLastAlbumDetails(const QString& albumName) override { lastAlbumName = albumName; }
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

} // namespace jorv::test
