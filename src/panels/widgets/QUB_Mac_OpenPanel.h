// The open and save panels every file dialog of the programs uses: one shared panel of each kind,
// so that it keeps its folder and size between uses within a run. Callers set the panel up
// (title, file types, folder) before each use; the panels are Qt's own, never the desktop's, so
// that a test can answer them. A panel that closes closes its name field's completion list with
// it (the list is a window of its own and would otherwise take the next click anywhere).
#pragma once

#include <QFileDialog>

#include <memory>

class QUB_Mac_OpenPanel : public QFileDialog {
    Q_OBJECT
public:
    // The one shared open panel, made on the first call; made anew after it was destroyed.
    static QUB_Mac_OpenPanel* sharedOpenPanel();
    // A new open panel of its own.
    static std::unique_ptr<QUB_Mac_OpenPanel> openPanel();

    void done(int result) override;

private:
    QUB_Mac_OpenPanel();
};

class QUB_Mac_SavePanel : public QFileDialog {
    Q_OBJECT
public:
    static QUB_Mac_SavePanel* sharedSavePanel();
    static std::unique_ptr<QUB_Mac_SavePanel> savePanel();

    void done(int result) override;

private:
    QUB_Mac_SavePanel();
};
