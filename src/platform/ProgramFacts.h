// The facts each program of the family kept in its bundle's information list, as a table in code,
// and where a program's executable lies.
#pragma once

#include <QString>

#include <optional>

namespace platform {

// The bundle names of the family and its outside tools: the one place they are spelt.
struct ProgramNames {
    static constexpr const char* kDesigner = "Jorv Designer.app";
    static constexpr const char* kEditor = "Jorv Editor.app";
    static constexpr const char* kEnhancement = "Jorv Enhancement.app";
    static constexpr const char* kViewer = "Jorv Viewer.app";
    static constexpr const char* kReporter = "Jorv Reporter.app";
    static constexpr const char* kFtp = "Jorv FTP.app";
    static constexpr const char* kContactsheet = "Jorv Contactsheet.app";
    static constexpr const char* kConverter = "Jorv Converter.app";
    static constexpr const char* kMailer = "Jorv Mailer.app";
    // The names by which the viewer starts the same outside tools.
    static constexpr const char* kViewerFtp = "XOL FTP.app";
    static constexpr const char* kViewerMailer = "XOL Mailer.app";
    static constexpr const char* kViewerConverter = "XOL Converter.app";
};

// One program of the family or one of its outside tools.
struct ProgramFacts {
    // The bundle name the programs use to find each other ("Jorv Editor.app").
    QString bundleName;
    // The executable in the folder of the programs ("JorvEditor").
    QString executable;
    // The bundle identifier ("com.Jorv.Qubalo"); also names the program's message socket.
    QString bundleIdentifier;
    // CFBundleVersion.
    QString version;
    // LSMultipleInstancesProhibited.
    bool multipleInstancesProhibited = true;

    // The facts of a bundle name, or nothing for a name outside the family.
    static std::optional<ProgramFacts> forBundle(const QString& bundleName);
    // The bundle name of ProgramNames as text.
    static QString name(const char* bundleName) { return QString::fromLatin1(bundleName); }
    // The facts of a bundle identifier, or nothing.
    static std::optional<ProgramFacts> forIdentifier(const QString& bundleIdentifier);
    // The absolute path of the executable in the folder of the programs.
    QString executablePath() const;
    // The name the desktop shows ("Jorv Designer"): the bundle name without ".app".
    QString displayName() const;
    // The name of the program's desktop entry and icon: its bundle identifier
    // ("com.Jorv.Qubalo.desktop", "com.Jorv.Qubalo.png").
    QString desktopName() const { return bundleIdentifier; }
};

} // namespace platform
