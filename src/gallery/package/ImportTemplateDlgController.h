// The modal window in which the user installs template packages: the package files of a folder
// as a thumbnail list, the information and preview of the one clicked, the sizes of the
// selection, the free-space check, and the import on a worker thread with progress and Stop.
// The worker touches no widget: alerts, questions, progress, deselection and new categories
// reach the GUI thread through platform::guithread, the worker waiting for each.
#pragma once

#include "gallery/package/PackageUnpack.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace thumbctrl {
class QUBThumbListCtrl;
}

namespace gallery::package {

// What the dialog asks of the designer.
struct ImportTemplateHost {
    // The open album's project folder (get_LBM_ParentPath); empty without an album.
    std::function<QString()> albumFolder;
    // The free bytes of the volume holding a path; none when it cannot be found.
    std::function<std::optional<std::uint64_t>(const QString&)> freeBytes;
    // Adds a category of the content kind named name for folder, unless the kind's group holds
    // one of that name (ignoring case). Called on the GUI thread.
    std::function<void(int kind, const QString& folder, const QString& name)> addCategory;
    // Where the kind folders live (the template panel's and the galleries' per-user folders).
    std::function<QString(platform::Place)> kindFolder = [](platform::Place place) {
        return platform::Places::path(place);
    };
};

} // namespace gallery::package

class ImportTemplateDlgController : public QDialog {
    Q_OBJECT
public:
    // init and awakeFromNib: the window, the list and the idle controls; no folder yet.
    explicit ImportTemplateDlgController(gallery::package::ImportTemplateHost host,
                                         QWidget* parent = nullptr);
    // Waits for a running import, then removes "TempPackage" with everything in it.
    ~ImportTemplateDlgController() override;

    // Runs the window modally until it closes.
    void runModal();

    // The folder chooser, opening in the current folder (at first "ImportTemplate").
    void onSetPathButtonClick();
    // Lists the folder's packages; the first one selected and shown.
    void setImportPath(const QString& folder);
    void setImportPath();
    // The list was clicked: information of the first selected package, sums of the selection.
    void onClick();
    void displayFileInfo(int index);
    void clearFileInfo();
    void onSelectAll();
    void onStartStopBtnClk();
    bool isRequiredSpaceAvailable();
    void onStopBtnClk();
    void onCloseWindow();
    void setControls();

    // Worker side (also callable on the GUI thread by tests): the import loop, one package.
    void extractProcess();
    bool extractFile(int index);
    // Registers a package folder as a category, on the GUI thread.
    void addToCategoryInfo(int kind, const QString& path, const QString& name);
    void updateProgressStatus();

    bool isImporting() const { return importOn; }
    thumbctrl::QUBThumbListCtrl* list() const { return m_ctrl; }
    const QString& importPath() const { return m_pImportPath; }
    // The preview file of the package shown ("TempPackage/QUGPackage.jpg").
    QString previewPath() const;

    thumbctrl::QUBThumbListCtrl* m_ctrl = nullptr;
    QString m_pImportPath;
    QLineEdit* m_pImportPathText;
    QLabel* otlFileName;
    QLabel* otlFileSize;
    QLabel* otlItemselected;
    QLabel* otlDiskSpace;
    QLabel* otlCategory;
    QLabel* otlDimension;
    QLabel* otlVolume;
    QLabel* otlDPI;
    QLabel* otlBorder;
    QLabel* otlBkGround;
    QLabel* otlMasks;
    QLabel* otlBrushes;
    QLabel* otlTextures;
    QWidget* m_pThumbnailBox;
    QCheckBox* otlSelectAll;
    QPushButton* otlStartStopBtn;
    QLabel* otlpreviewImage;
    QPushButton* otlSetPathBtn;
    QPushButton* otlCloseBtn;
    QPushButton* otlStopBtn;
    QProgressBar* m_pTotalProgressBar;
    QLabel* m_pTotalProgressText;
    std::atomic<bool> importOn{false};
    std::atomic<int> extractCount{0};

signals:
    // The import loop has ended and the controls are idle again.
    void importFinished();

protected:
    // The window does not close while an import runs.
    void done(int result) override;

private:
    void buildWindow();
    void registerForNotifications();
    // Paths of the list's items, and which are selected, read on the GUI thread.
    struct Item {
        QString path;
        bool selected = false;
    };
    std::vector<Item> listItems() const;
    QString itemPath(int index) const;
    std::vector<int> selectedIndexes() const;
    double neededSpace(const std::vector<int>& indexes) const;
    std::uint64_t fileSizes(const std::vector<int>& indexes) const;

    gallery::package::ImportTemplateHost m_host;
    std::thread m_worker;
    std::atomic<bool> m_workerDone{true};
    // The run's items, taken when it starts; only the worker reads them then.
    std::vector<Item> m_runItems;
};
