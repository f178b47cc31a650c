// The open-album dialog: the projects of a Projects category by name, the information and page
// thumbnails of the selected one, and opening or deleting it. Its category list is the gallery's
// (projects mode): "New" adds a folder of albums, Edit and Delete on a right click change or
// forget one, so that an album saved anywhere can be listed. In import mode (the controller's
// m_blImportPages set when it runs) it picks pages of another project, with three check boxes,
// and OK hands them to the page operations' import. The designer keeps one for the rest of the
// run and reaches the rest of itself through IOpenAlbumHost.
#pragma once

#include "albumsetup/CDlgOpenAlbumHost.h"
#include "albumsetup/CDlgOpenAlbumInfo.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <optional>

class CCategoryInfoGrp;
class CuFolderListBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class CDlgOpenAlbum : public QDialog {
    Q_OBJECT
public:
    // The name table's one column.
    static inline const QString kAlbumNameColumn = QStringLiteral("AlbumName");

    explicit CDlgOpenAlbum(albumsetup::IOpenAlbumHost& host, QWidget* parent = nullptr);
    ~CDlgOpenAlbum() override;

    // Initialises the dialog in the mode the controller's m_blImportPages gives and runs it
    // modally until OK, Cancel or the window's close button ends it.
    int runModal();
    // Set when OK was pressed in the last run; the caller clears it.
    bool m_blIsOkBtnClk = false;

    void initializeOpenDialog();
    // The category list's choice changed: the names of its folder listed (none while no category
    // is chosen).
    void onSelchangeLstAlbumFolder();
    // Lists the projects of the folder into the name table, none selected (so nothing is shown
    // and OK waits for a choice).
    void populateAlbumNames(const QString& folder, const QString& filter);
    void onSelchangeLstAlbum();
    // The selected project's information and page thumbnails; none without a readable selected
    // project.
    void populateInformation();
    // The page thumbnails of the album (none for a null album).
    void populateThumbnails(const CAlbumManager* album);
    // Opens the selected project with the selected page thumbnails as page windows.
    void openAlbum();

    void onDlgopenlbmBtnOk();
    void onDlgopenlbmBtnCancel();
    void onDlgopenlbmBtnDelete();
    // The import mode's check boxes.
    void onBnClickedDlgopenlbmChkCurrentpage();
    void onBnClickedDlgopenlbmChkWithphoto();
    void onBnClickedDlgopenlbmChkIndicateusedphotos();

    // The widgets, for the designer's tests and the keyboard.
    CuFolderListBox* categoryList() const { return m_CategoryList; }
    QTableView* albumListTable() const { return m_AlbumListTable; }
    thumbctrl::QUBThumbListCtrl* thumbnails() const { return m_ctrl; }
    const QStringList& albumNames() const { return m_AlbumList; }
    QCheckBox* insertBox() const { return btnInsert; }
    QCheckBox* withPhotoBox() const { return btnWithPhoto; }
    QCheckBox* usedPhotoBox() const { return btnUsedPhotoIndicator; }
    QPushButton* okButton() const { return btnOK; }
    QPushButton* deleteButton() const { return btnDelete; }
    // The information texts as shown.
    albumsetup::openalbum::ProjectInformation shownInformation() const;

protected:
    void done(int result) override;

private:
    void buildWindow();
    QWidget* buildInformation();
    void createThumbnails(bool importMode);
    void registerForNotifications();
    void unregisterForNotifications();
    void onDoubleClicked();
    // windowWillClose: the modal loop ends, the gallery's content kind is restored and the
    // dialog leaves import mode.
    void windowWillClose();
    // nThumbOpenMode from "Last Library".
    void restoreGalleryKind();
    // The information, the page thumbnails and OK follow the name table's selection.
    void followSelection();
    // The category of the album last saved or opened (its folder made a category of the Projects
    // group when none lists it yet) and that album's name; -1 when that album file is gone.
    int categoryOfLastAlbum(QString& name);
    int selectedRow() const;
    void selectRow(int row);
    QString selectedName() const;
    QString categoryFolder() const;
    void showInformation(const albumsetup::openalbum::ProjectInformation& info);
    void selectThumbnail(int index);
    // The page files of the selected page thumbnails, in index order.
    QStringList selectedPageFiles() const;
    // The album files of the selected name rows.
    QStringList selectedAlbumFiles() const;
    void leaveUsedPhotoMode();
    void setUsedPhotoMode(bool on);

    albumsetup::IOpenAlbumHost& m_host;
    CuFolderListBox* m_CategoryList = nullptr;
    QTableView* m_AlbumListTable = nullptr;
    QStandardItemModel* m_names = nullptr;
    QWidget* m_ThumbnailBox = nullptr;
    // The box the thumbnail control lays itself into, made anew for each run's mode.
    QPointer<QWidget> m_thumbHolder;
    thumbctrl::QUBThumbListCtrl* m_ctrl = nullptr;
    QStringList m_AlbumList;
    // The Projects group of the settings object, looked up anew for every choice: the list's New,
    // Edit and Delete change it.
    CCategoryInfoGrp* m_ptrCatInfoGrp = nullptr;
    std::optional<albumsetup::ProjectCategory> m_ptrCatInfo;
    int nListCount = 0;
    int nLastselection = -1;
    bool m_importMode = false;
    bool m_closing = false;

    QLabel* txtName = nullptr;
    QLabel* txtFileSize = nullptr;
    QLabel* txtPath = nullptr;
    QLabel* txtPages = nullptr;
    QLabel* txtPhotos = nullptr;
    QLabel* txtDPI = nullptr;
    QLabel* txtPageSize = nullptr;
    QLabel* otlTxtAlbumType = nullptr;
    QLabel* otlTxtBW = nullptr;
    QLabel* otlTxtSW = nullptr;
    QLabel* otlTxtCPHeight = nullptr;
    QLabel* otlTxtCPWidth = nullptr;
    QLabel* otlTxtLeftRight = nullptr;
    QLabel* otlTxtTopBottom = nullptr;
    QCheckBox* btnInsert = nullptr;
    QCheckBox* btnWithPhoto = nullptr;
    QCheckBox* btnUsedPhotoIndicator = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDelete = nullptr;
};
