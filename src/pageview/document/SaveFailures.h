// The files one save of the album could not write, told to the user in one alert. While a
// SaveFailures lives on a thread (the GUI thread's saves), a page document that cannot write its file hands the
// file to it instead of showing an alert of its own; the save that made the collector tells them
// all at its end.
#pragma once

#include <QString>
#include <QStringList>

class SaveFailures {
public:
    SaveFailures();
    ~SaveFailures();
    SaveFailures(const SaveFailures&) = delete;
    SaveFailures& operator=(const SaveFailures&) = delete;

    // A writer's failure to write path: true when a collector took it (the writer then shows no
    // alert of its own), false when there is none.
    static bool collect(const QString& path);

    void add(const QString& path);
    const QStringList& files() const { return m_files; }
    // The one alert "IDS_SAVE_FILES_FAILED" naming every file, when any could not be written.
    // True when everything was written.
    bool tell() const;

private:
    QStringList m_files;
    SaveFailures* m_outer;
};
