// The editor's record of the photos handed over and where each was saved.
#include "editor/handover/PhotoPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(PhotoPaths, OriginalsAndSavedPathsStayTogether)
{
    editor::PhotoPaths paths;
    paths.addOriginals({"/a/IMG_1.jpg", "/b/IMG_1.jpg", "/a/IMG_1.jpg"});
    // A photo handed over twice is listed twice; its save is recorded at its first entry.
    EXPECT_EQ(paths.m_arrOriginalFilesPath(),
              QStringList({"/a/IMG_1.jpg", "/b/IMG_1.jpg", "/a/IMG_1.jpg"}));
    EXPECT_TRUE(paths.recordSave("/b/IMG_1.jpg", "/b/IMG_1.jrv"));
    EXPECT_FALSE(paths.recordSave("/A/IMG_1.jpg", "/x.jrv"));
    EXPECT_EQ(paths.savedPathOf("/b/IMG_1.jpg"), "/b/IMG_1.jrv");
    EXPECT_EQ(paths.savedPathOf("/a/IMG_1.jpg"), QString());
    // A photo not saved stands for itself.
    EXPECT_EQ(paths.m_arrSavedFilesPath(),
              QStringList({"/a/IMG_1.jpg", "/b/IMG_1.jrv", "/a/IMG_1.jpg"}));
    EXPECT_TRUE(paths.recordSave("/a/IMG_1.jpg", "/a/IMG_1.jrv"));
    EXPECT_EQ(paths.m_arrSavedFilesPath(),
              QStringList({"/a/IMG_1.jrv", "/b/IMG_1.jrv", "/a/IMG_1.jpg"}));
}

} // namespace
