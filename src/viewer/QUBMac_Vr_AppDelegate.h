// What is global to the viewer: its one preference (the folder last shown), the path field, the
// quit question and the about box.
#pragma once

#include <QJsonValue>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class AboutWindow;
class QWidget;

namespace viewer {

class QUBMac_Vr_AppDelegate : public QObject {
    Q_OBJECT
public:
    // The preference: domain "com.Jorv", key "XOL Viewer", entry "LastSelectedPath".
    static constexpr const char* kDomain = "com.Jorv";
    static constexpr const char* kKey = "XOL Viewer";
    static constexpr const char* kLastSelectedPath = "LastSelectedPath";

    explicit QUBMac_Vr_AppDelegate(QObject* parent = nullptr);

    // The field that shows the current folder (the window's; it reads the folder from it).
    void setFilePathField(QLineEdit* field);
    QLineEdit* FilePath() const { return txtFilePath; }
    const QString& getFullPath() const { return m_strFullPath; }
    // Holds the path; the field shows it when it names an existing folder and is empty otherwise.
    void setFullPath(const QString& path);

    // Reads the stored folder (writing the default first when none is stored) into setFullPath.
    void getCurrentPreferences();
    // Stores the folder held (or the default when nothing is stored yet).
    void setChangedPreferences();
    // Stores the folder held as the one last shown, as it changes, so that the preference names
    // the folder shown until another program (the export) hands a folder over through it. The
    // path field is left as it is.
    void storeFullPath();
    // The folder the preference names now (see storedFolder); nothing when none is stored.
    std::optional<QString> storedFullPath();
    // The quit question: true to quit.
    bool applicationShouldTerminate();
    void applicationWillTerminate() { setChangedPreferences(); }
    // The about box in front (made on first use, owned by parent, the main window): the viewer's
    // picture and its version.
    void onAbout(QWidget* parent);
    AboutWindow* aboutWindow() const;

    // Paths are plain absolute paths here: the path unchanged.
    static QString completePath(const QString& path) { return path; }
    // The first-start folder: the user's pictures folder, else the per-user "Photos" place.
    static QString defaultFolder();
    // The folder a stored preference names: a string holding an absolute path that is not a
    // file (a legacy "/Volumes/<name>/..." value read as the path after the volume); nothing for
    // any other value.
    static std::optional<QString> storedFolder(const QJsonValue& dictionary);

private:
    QPointer<AboutWindow> aboutwindow;
    QPointer<QLineEdit> txtFilePath;
    QString m_strFullPath;
};

} // namespace viewer
