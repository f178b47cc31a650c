// A program's About picture as a build ships it, for the tests of the About windows: the program's
// own string table (strings/<executable>.strings) loaded as the program loads it at start, and the
// picture it names copied to its place below the folder of the programs.
#pragma once

#include "TestEnvironment.h"

#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jorv::test {

// The picture's path; empty when the table or the picture cannot be had.
inline QString shipAboutPicture(const QString& executable, const QString& pictureName)
{
    if (!platform::Strings::loadTable(resourcesPath("strings/" + executable + ".strings")))
        return {};
    const QString picture = platform::Fs::programsFolder() + "/resources/" + pictureName;
    QDir().mkpath(QFileInfo(picture).path());
    QFile::remove(picture);
    return QFile::copy(resourcesPath("about/" + pictureName), picture) ? picture : QString();
}

} // namespace jorv::test
