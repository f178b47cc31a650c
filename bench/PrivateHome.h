// A private home for a benchmark process: HOME and the XDG folders under a temporary folder (the
// runtime folder 0700), and Qt's offscreen platform with a 1440 x 900 screen, above the
// designer's minimum. Call before the application object is made.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <initializer_list>

namespace benchhome {

inline void usePrivateHome(const QString& home)
{
    const QByteArray root = QFile::encodeName(home);
    for (const char* sub : {"/config", "/cache", "/data", "/runtime"})
        QDir().mkpath(home + QString::fromLatin1(sub));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("HOME", root.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
}

// The offscreen platform with its screen described in a file in the home; a platform the
// environment names already is kept.
inline void useOffscreenScreen(const QString& home)
{
    QFile screens(home + QStringLiteral("/offscreen.json"));
    if (screens.open(QIODevice::WriteOnly))
        screens.write(
            R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1440, "height": 900}]})");
    screens.close();
    const QByteArray platform = "offscreen:configfile=" + QFile::encodeName(screens.fileName());
    ::setenv("QT_QPA_PLATFORM", platform.constData(), 0);
}

// A private folder of the programs beside the benchmark: the named entries of the built
// designer's folder of the programs linked, its placeholder pictures copied.
inline void preparePrograms(const QString& programs, const QString& executable,
                            std::initializer_list<const char*> linked)
{
    const QDir built(QFileInfo(executable).absoluteDir().filePath(QStringLiteral("../bin")));
    QDir().mkpath(programs);
    for (const char* name : linked)
        QFile::link(built.filePath(QString::fromLatin1(name)),
                    programs + QLatin1Char('/') + QString::fromLatin1(name));
    for (const char* name : {"H.jpg", "V.jpg"})
        QFile::copy(built.filePath(QString::fromLatin1(name)),
                    programs + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace benchhome
