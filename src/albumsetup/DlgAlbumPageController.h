// The new-album dialog: a format page with the formats of the album configuration as picture
// buttons in two groups (photo books and the others), and a cover-type page with the chosen
// format's cover types, the album type they give, its page counts and cover styles with a picture
// of the chosen style, and a drawer below the dialog with the album type's measurements. OK makes
// the album (NewAlbumCreation). One class over two sources: DlgAlbumPageController.cpp (set-up,
// pages, buttons, drawer) and DlgAlbumPageControllerAlbumType.cpp (the album type shown).
#pragma once

#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/NewAlbumCreation.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QUBSelectFormatButton;
class QUBuBitmapButton;

namespace albumsetup {

// What the dialog asks of the designer beyond the creation: its shortcuts and what follows a
// created album. Each may be empty.
struct AlbumPageDialogHost {
    // Runs the open-album dialog; true when an album was opened instead (m_blIsOkBtnClk).
    std::function<bool()> openAlbum;
    // The slide-show library (onSSPlay:), the viewer (launchXOLViewer:) and the introduction page
    // (onPriceLinkBtnClick:).
    std::function<void()> playSlideShow;
    std::function<void()> launchViewer;
    std::function<void()> openPriceLink;
    // m_blModifyPageInfo: the album settings dialog runs the dialog; no album is created.
    std::function<bool()> modifyPageInfo;
    // While modifyPageInfo: whether an album type of this representation (panoramic) and start
    // page differs from the open album's last project information.
    std::function<bool(bool panoramic, int startPage)> differsFromOpenAlbum;
    // The application's state after an album was created (closeDocWhenVirtualMemoryIsLow, the
    // gallery's bottom buttons, the information panel).
    std::function<void()> albumCreated;
    // The template panel's position buttons and page position back to 0.
    std::function<void()> resetTemplatePosition;
    // The profile entry "Dorvain"/"Config Version".
    std::function<void(const QString&)> writeConfigVersion;
};

} // namespace albumsetup

class DlgAlbumPageController : public QDialog {
    Q_OBJECT
public:
    // The drawer's states.
    enum class DrawerState { Closed, Opening, Open, Closing };

    DlgAlbumPageController(const CConfigAlbumData& config, albumsetup::NewAlbumCreation& creation,
                           albumsetup::AlbumPageDialogHost host, QWidget* parent = nullptr);
    ~DlgAlbumPageController() override;

    // Shows the dialog at its format page and runs it modally; 1 when an album was created.
    int runModal();
    void initializeDialog();

    // ---- Format page ----
    void createFormatView();
    void onFormatSelected(QUBSelectFormatButton* sender);
    void onBtnPhotobookClicked();
    void onBtnPhotobookOnPeprClicked();
    // The description under the formats.
    void setTextField(const QString& text);

    // ---- Cover-type page ----
    void createCoverTypeView(const QString& formatName, int selectedItem);
    void onCoverTypeSelected(QUBSelectFormatButton* sender);
    bool callToGraficalFillAlbumType(const QString& coverTypeName);
    void resetAlbumTypeView();
    void setAlbumTypeViewData(const QString& albumCode);
    void displayInfo(const ConfigRecord& record);
    static QString displayUnits(int units);
    static QString displayAlbumRepresentation(int singlePages);
    void fillCoverStyleCombo(const QString& coverStyle);
    void FillNoOfPagesCombo(const QString& noOfPage);
    static QString callToStarProcess(const QString& text);
    void drawCoverStyleImage();
    void onChangePageNo();

    // ---- Buttons ----
    void onBtnOKClicked(bool withSender = true);
    void onBtnCancelClicked();
    void onBtnBackClicked();
    void onBtnShowAllClicked() { togglePageDrawer(); }
    void onBtnOpenAlbumClicked();
    void onBtnPlaySSClicked();
    void onBtnJorvViewerClicked();
    void onBtnPriceLinkClicked();
    static bool checkProjectNameForValidity(const QString& name);

    // ---- Drawer ----
    void togglePageDrawer();
    DrawerState drawerState() const { return m_drawerState; }
    QWidget* pageDrawer() const { return otlPageDrawer; }

    // ---- State the tests and the designer read ----
    bool onFormatPage() const;
    bool onCoverTypePage() const;
    int iCoverStyleTag() const { return m_iCoverStyleTag; }
    int iAlbumArrayIndex() const { return m_iAlbumArrayIndex; }
    const QString& formatName() const { return m_strFormatName; }
    const QString& coverTypeSelected() const { return m_szCoverTypeSelected; }
    // The chooser's buttons of the page shown, in tag order.
    QList<QUBSelectFormatButton*> formatButtons() const;
    QList<QUBSelectFormatButton*> coverTypeButtons() const;
    // The document views of the two choosers.
    QWidget* formatView() const;
    QWidget* coverTypeView() const;
    // The visible size of the format chooser (without scroll bars).
    void setFormatViewportWidth(int width);
    // How many times an album type was shown (setAlbumTypeViewData).
    int albumTypeShownCount() const { return m_albumTypeShown; }

protected:
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFirstPage();
    // The buttons along the bottom edge, by the page shown.
    void placeButtonRow();
    void buildSecondPage();
    void setupPageDrawer();
    void setPageDrawerOffset();
    void windowWillClose();
    void showFirstPage();
    void showGroupButtons(bool shown);
    void closeDrawer();
    // The drawer's open frame on the screen the dialog is on (its available area, screenArea).
    QRect drawerFrame() const;
    QRect screenArea() const;
    void takeMaximumSize();

    const CConfigAlbumData& m_config;
    albumsetup::NewAlbumCreation& m_creation;
    albumsetup::AlbumPageDialogHost m_host;

    // Format page.
    QWidget* firstPage = nullptr;
    QScrollArea* formatIcons = nullptr;
    QUBuBitmapButton* m_btnPhotobook = nullptr;
    QUBuBitmapButton* m_btnPhotobookOnPepr = nullptr;
    QUBuBitmapButton* m_btnOpenAlbum = nullptr;
    QUBuBitmapButton* m_btnPlaySS = nullptr;
    QUBuBitmapButton* m_btnJORVViewer = nullptr;
    QUBuBitmapButton* m_btnPriceLink = nullptr;
    QLabel* m_txtFormatDesc = nullptr;
    // Cover-type page.
    QWidget* secondPage = nullptr;
    QGroupBox* coverType = nullptr;
    QScrollArea* coverTypeIcons = nullptr;
    QGroupBox* albumType = nullptr;
    QComboBox* m_popCoverStyle = nullptr;
    QComboBox* m_popNoOfPages = nullptr;
    QLabel* coverStyleView = nullptr;
    QUBuBitmapButton* m_btnOK = nullptr;
    QUBuBitmapButton* m_btnCancel = nullptr;
    QUBuBitmapButton* m_btnShowAll = nullptr;
    QUBuBitmapButton* m_btnBack = nullptr;
    // Drawer.
    QWidget* otlPageDrawer = nullptr;
    QWidget* otlContentView = nullptr;
    QPointer<QPropertyAnimation> m_drawerAnimation;
    DrawerState m_drawerState = DrawerState::Closed;
    QLabel* otlTxtBW = nullptr;
    QLabel* otlTxtAlbmRep = nullptr;
    QLabel* otlTxtStartPage = nullptr;
    QLabel* otlTxtWidth = nullptr;
    QLabel* otlTxtHeight = nullptr;
    QLabel* otlTxtDPI = nullptr;
    QLabel* otlTxtUnit = nullptr;
    QLabel* otlTxtLRMargin = nullptr;
    QLabel* otlTxtTBMargin = nullptr;
    QLabel* otlTxtCenterMargin = nullptr;
    QLabel* otlTxtCPWidth = nullptr;
    QLabel* otlTxtCPHeight = nullptr;
    QLabel* otlTxtCPCoverType = nullptr;
    QLabel* otlTxtCPSW = nullptr;
    QLabel* otlTxtCPLRMargin = nullptr;
    QLabel* otlTxtCPTBMargin = nullptr;
    QLabel* otlTxtVersionNo = nullptr;

    int m_iCoverStyleTag = -1;
    int m_iAlbumArrayIndex = -1;
    int m_iFormatArrayIndex = -1;
    int m_iCoverTypeArrayIndex = -1;
    int m_nSelectedFormatItem = -1;
    int m_nSelectedCoverTypeItem = -1;
    bool m_blResponse = false;
    bool m_blNewPage = false;
    bool m_blPhotobukType = false;
    int m_formatViewportWidth = 0;
    int m_albumTypeShown = 0;
    QMap<QString, QString> m_maintainIndex;
    QMap<QString, QString> m_mapCoverStyle;
    QString m_strFormatName;
    QString m_szCoverTypeSelected;
    QString m_szEditTextDescription;
    QString m_szNumberOfPage;
    QString m_strImageDir;
    QString m_szCoverTypeImage;
};
