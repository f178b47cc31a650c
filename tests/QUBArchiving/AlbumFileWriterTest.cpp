// Writing the album file: the file's values and order, the photo recount, and a failed save that
// keeps the previous file.
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "TestFiles.h"

#include "AlbumHostFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using jorv::test::readAll;

// Each test works on an album named Trip, directly in a temporary folder. The controller must
// point at this album because a page finds its own file through the controller's open album:
// without it, saveProject() could not save an edited page.
class AlbumFileWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        album.setProjPath(root.path());
        album.setProjName(QStringLiteral("Trip"));
        services.controller->album = &album;
    }

    jorv::test::albumfakes::Installed services;
    QTemporaryDir root;
    CAlbumManager album;
};

TEST_F(AlbumFileWriter, NumbersAreWrittenAsTheFileExpects)
{
    // Fractions are written with exactly two decimals, so 12.345 becomes 12.35 and 0.8 becomes
    // 0.80, while the page width loses its fraction and 1234.9 becomes 1234.
    album.setSpineWidth(12.345f);
    album.setfJPEGQuality(0.8f);
    album.getPageSettings().setCoverPageWidth(1234.9f);
    const std::string text = QUBArchiver::albumText(album);
    EXPECT_NE(text.find("<SpineWidth>12.35</SpineWidth>"), std::string::npos);
    EXPECT_NE(text.find("<JPEGQuality>0.80</JPEGQuality>"), std::string::npos);
    EXPECT_NE(text.find("<CoverPageWidth>1234</CoverPageWidth>"), std::string::npos);
    EXPECT_NE(text.find("<AlbumID>9001</AlbumID>"), std::string::npos);
    // Position 0 matters: an XML declaration is valid only at the very start of the file.
    EXPECT_EQ(text.find("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"), 0u);
    EXPECT_NE(text.find("QUBMac_Album.xsd"), std::string::npos);
}

TEST_F(AlbumFileWriter, SavingRecountsThePhotosOfOpenAndClosedPages)
{
    jorv::test::FakeDocument open;
    open.photos = 3;
    jorv::test::FakeDocument closed;
    closed.photos = 5;
    album.addActiveDoc(&open, 0);
    album.addActiveDoc(&closed, 1);
    // Closing the page takes its document away but must keep its count of 5, since there is
    // nothing left to ask later.
    album.removeDocument(1);
    // The open page changes after it was added. Saving has to ask it again: 4 + 5 gives 9, while
    // the old counts would give 8.
    open.photos = 4;
    album.setReExportFlag(false);
    open.edited = true;
    ASSERT_TRUE(album.saveProject());
    EXPECT_EQ(album.getNoOfPhotosUsedInAlbum(), 9);
    EXPECT_TRUE(album.getReExportFlag());
    const QByteArray file = readAll(root.path() + QStringLiteral("/Trip.xlb"));
    EXPECT_TRUE(file.contains("<NoOfPhotosInAlbum>9</NoOfPhotosInAlbum>"));
    EXPECT_TRUE(file.contains("<AlbumPageName>Page002</AlbumPageName>"));
}

// The tests run as any user (root included, whom folder permissions do not bind), so the failed
// writes are made by places no file can be written to.
TEST_F(AlbumFileWriter, AFailedSaveIsReportedAndLeavesWhatWasThere)
{
    // A folder that holds the album's name cannot be replaced by a file, not even by root, so the
    // write fails at its target.
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Trip.xlb")));
    EXPECT_FALSE(album.saveProject());
    EXPECT_TRUE(QFileInfo(root.path() + QStringLiteral("/Trip.xlb")).isDir());
    // The failed save may leave no temporary file behind, hidden ones included.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

    // A missing project folder makes the save fail; it is not created on the way.
    album.setProjPath(root.path() + QStringLiteral("/missing"));
    EXPECT_FALSE(album.saveProject());
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/missing")));
}

} // namespace
