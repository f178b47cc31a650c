// Starting the sibling programs and outside tools, and opening files and web pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

class ProgramLauncher {
public:
    // Starts the program of the bundle name by the absolute path of its executable in the folder
    // of the programs, with the arguments as a vector (never through a shell). False when the
    // name is not of the family, the executable is missing or not executable, or it would not
    // start.
    static bool launchApplication(const QString& bundleName, const QStringList& arguments = {});
    // The executable of the bundle exists and may be run.
    static bool isInstalled(const QString& bundleName);
    // Opens a local file in the desktop's program for its type: "xdg-open" as found on PATH with
    // the file's absolute path as its one argument (never through a shell). False when the
    // opener is missing or would not start.
    static bool openWithDesktop(const QString& path);
    // Opens a web page in the user's default browser: "xdg-open" as found on PATH with the
    // encoded address as its one argument (never through a shell). Only http and https addresses
    // are opened; false for any other, or when the opener is missing or would not start.
    static bool openWebAddress(const QUrl& address);
};

} // namespace platform
