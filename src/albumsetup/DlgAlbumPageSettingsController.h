// The album settings dialog: changes the open album's album type, page count and cover style
// among the album types of the configuration with the album's representation and start side,
// shows their measurements, and on OK rebuilds the album (cover added or removed, pages added or
// deleted, the new type's settings, every page re-laid to its new size, storyboard and album file).
// One class over two sources: DlgAlbumPageSettingsController.cpp (set-up, choices, measurements)
// and DlgAlbumPageSettingsControllerRebuild.cpp (OK, the rebuild and the new settings).
#pragma once

#include "albumsetup/CConfigAlbumData.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace albumsetup {
class IAlbumSettingsHost;
class NewAlbumCreation;
struct PagePlan;
} // namespace albumsetup

class DlgAlbumPageSettingsController : public QDialog {
    Q_OBJECT
public:
    // The creation keeps the open album's page content size and computes the page sizes.
    DlgAlbumPageSettingsController(const CConfigAlbumData& config,
                                   albumsetup::NewAlbumCreation& creation,
                                   albumsetup::IAlbumSettingsHost& host, QWidget* parent = nullptr);
    ~DlgAlbumPageSettingsController() override;

    // Runs the dialog modally over the open album; always 0.
    int runModal();
    void initializeDialog();

    // ---- Choices ----
    void onAlbumTypeComboChanged();
    void onChangePageNo();
    void onBtnOKClicked();
    void onBtnCancelClicked();

    void readLastProjectSettings();
    void fillAlbumTypeComboBox();
    void FillNoOfPagesCombo(const QString& noOfPage);
    void fillCoverStyleCombo(const QString& coverStyle);
    static QString callToStarProcess(const QString& text);
    static QString displayUnits(int units);
    static QString getFirstPagePos(bool right);
    static QString getAlbumRep(bool panoramic);
    void displayPageSettings(const QString& szBindWidth, const QString& szAlbumRep,
                             const QString& szStartPage, const QString& szPageWidth,
                             const QString& szPageHeight, int iDPI, const QString& szUnit,
                             const QString& szLeftRightMargin, const QString& szTopBottomMargin,
                             const QString& szCenterMargin);
    void displayCoverPageSettings(const QString& szWidth, const QString& szHeight,
                                  const QString& szLeftRightMargin,
                                  const QString& szTopBottomMargin);
    // The album takes the album type's settings (the record, its title as type name).
    void setNewAlbumSettings(const ConfigRecord& record, const QString& albType);

    // ---- State the tests and the designer read ----
    float coverPageSpineWidth() const { return m_fCoverPageSpineWidth; }
    bool stopped() const { return m_blStopModal; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void windowWillClose();
    // Ends the modal run without changing anything.
    void finish();
    // The chosen album record: the first with the selected description, else the last; null
    // when the configuration has none.
    const ConfigRecord* chosenRecord() const;
    // The steps of the rebuild after the questions.
    void rebuildAlbum(const ConfigRecord& record, const albumsetup::PagePlan& plan, int newPages,
                      const QString& title);
    void makeNewPage(int index);
    void relayPages(int count);
    void showStoryboard(int count);

    const CConfigAlbumData& m_config;
    albumsetup::NewAlbumCreation& m_creation;
    albumsetup::IAlbumSettingsHost& m_host;

    bool m_blStopModal = false;
    bool m_blResponse = false;
    ConfigRecord DictConfigData;
    QString m_strCoverPageType;
    QString m_strAlbumType;
    QString m_strProjectPath;
    QString m_strProjectName;
    QString m_szCurrAlbmDescr;
    QString m_szCurrNoOfPages;
    QString m_szCurrCoverStyle;
    QString m_strJORVVersion;
    float m_fBindWidth = 0;
    bool m_blIsFirstPagePosRight = false;
    bool m_blIsPanaromic = false;
    bool m_blHasCover = false;
    float m_fAlbumWidth = 0;
    float m_fAlbumHeight = 0;
    int m_iAlbumDPI = 0;
    int m_iAlbumUnit = 0;
    int m_iLtRtMargin = 0;
    int m_iTpBtMargin = 0;
    int m_iCenterMargin = 0;
    float m_fCoverPageWidth = 0;
    float m_fCoverPageHeight = 0;
    float m_fCoverPageSpineWidth = 0;
    int m_iCoverPageLtRtMargin = 0;
    int m_iCoverPageTpBtMargin = 0;
    QString m_szSpineWidth;
    // Units and DPI of the chosen type, in which its spine widths are written.
    int m_iChosenUnit = 0;
    int m_iChosenDPI = 0;

    QComboBox* otlPopUpBtnAlbumType = nullptr;
    QLineEdit* otlTxtProjPath = nullptr;
    QLineEdit* otlTxtProjName = nullptr;
    QComboBox* otlPopNoOfPages = nullptr;
    QComboBox* otlPopCoverStyle = nullptr;
    QLineEdit* otlTxtJORVVersion = nullptr;
    QLineEdit* otlTxtBindWidth = nullptr;
    QLineEdit* otlTxtAlbumRep = nullptr;
    QLineEdit* otlTxtStartPage = nullptr;
    QLineEdit* otlTxtWidth = nullptr;
    QLineEdit* otlTxtHeight = nullptr;
    QLineEdit* otlTxtDPI = nullptr;
    QLineEdit* otlTxtUnit = nullptr;
    QLineEdit* otlTxtLtRtMargin = nullptr;
    QLineEdit* otlTxtTpBtMargin = nullptr;
    QLineEdit* otlTxtCenterMargin = nullptr;
    QLineEdit* otlTxtCoverPageWidth = nullptr;
    QLineEdit* otlTxtCoverPageHeight = nullptr;
    QLineEdit* otlTxtCoverPageSpineWidth = nullptr;
    QLineEdit* otlTxtCoverPageLtRtMargin = nullptr;
    QLineEdit* otlTxtCoverPageTpBtMargin = nullptr;
    QPushButton* otlBtnBrows = nullptr;
    QGroupBox* otlBoxPageSetting = nullptr;
    QGroupBox* otlBoxCoverPageSetting = nullptr;
    QGroupBox* otlBoxCoverType = nullptr;
    QProgressBar* otlLoadProgress = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
