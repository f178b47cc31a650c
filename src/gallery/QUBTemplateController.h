// The template panel: the designer's floating window of page templates. It lists the categories
// of one of two collections (the supplied templates and the user's favourites) in a pop-up, shows
// the template files of the chosen category as thumbnails, remembers the collection and the
// categories between runs, keeps its buttons in step with the open page, holds the page position
// of two-page spreads, and carries the favourites commands: saving the page as a favourite, new
// categories, and copy, paste and delete of template files through the list's context menus.
//
// One class over several sources: the window, collections and categories
// (QUBTemplateController.cpp), the favourites and file commands (QUBTemplateControllerFiles.cpp)
// and what the page view asks with the page position (QUBTemplateControllerPanel.cpp). GUI
// thread only.
//
// The big template window is a second view of the same class (made with the small panel it
// belongs to): its own list, pop-up, menus and buttons in a larger window, the small panel's page
// position, its mode from templates at start-up, and Ctrl putting a blank page after the open one.
#pragma once

#include "gallery/TemplateServices.h"

#include "UndoManager/IUndoPageView.h"
#include "pageview/PageViewServices.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <map>
#include <memory>

class QComboBox;
class QVBoxLayout;
class QLabel;
class QMenu;
class QAction;
class QUBuBitmapButton;
class QUBDocument;
class QPoint;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class QUBTemplateController : public QObject, public IDesignerTemplatePanel {
    Q_OBJECT
public:
    // Collections, as m_nMode holds them.
    static constexpr int kFavourites = 0;
    static constexpr int kTemplates = 1;

    // The panel in its window (a frameless tool window the designer makes; its title becomes
    // "Templates"). A null host, dialog or big window gets its null object.
    // With smallPanel (not owned, outliving this) the controller is that panel's big window.
    QUBTemplateController(std::shared_ptr<ITemplateHost> host, std::unique_ptr<QWidget> window,
                          std::unique_ptr<ITemplateNameDialog> nameDialog = nullptr,
                          QUBTemplateController* smallPanel = nullptr);
    ~QUBTemplateController() override;

    void setBigTemplate(std::unique_ptr<IBigTemplate> big);
    IBigTemplate& bigTemplate() const { return *m_pBigTemplateController; }
    // The big window's view of the small panel.
    bool isBigForm() const { return m_smallPanel != nullptr; }

    QWidget* window() const { return m_window.get(); }
    // A button by its field name ("otl_BTN_TEMPLATES", "otlBtnLeftPage", ...), or null.
    QUBuBitmapButton* button(const QString& field) const;
    QComboBox* categoryPopup() const { return m_cmb_Cat; }
    thumbctrl::QUBThumbListCtrl* thumbListControl() const { return m_ctrl1; }
    QMenu* favouritesMenu() const { return m_mnFavContext.get(); }
    QMenu* templatesMenu() const { return m_mnTemplContext.get(); }
    int nMode() const { return m_nMode; }
    int iTemplateType() const { return m_iTemplateType; }
    const QString& fileName() const { return m_szFileName; }
    void setFileName(const QString& path) { m_szFileName = path; }
    // The folder of the category shown in the list; empty when none.
    const QString& shownFolder() const { return m_shownFolder; }

    // ---- Window, collections and categories (QUBTemplateController.cpp) ----
    // Start-up: the collection folders made, the remembered collection and category shown.
    void initializeDialog();
    void showTemplate();
    void onTemplatesClk();
    void onFavouritesClk();
    // Shows the collection of the mode (its button chosen, its menu on the list) without refilling.
    void showMode(int mode);
    // The first selected item of the list, or -1.
    int firstSelectedItem() const;
    // The category pop-up's choice (the new-category entry in favourites mode).
    void onSelchangeCat();
    // A list item was selected (state 1) or deselected.
    void onClickTemplate(int state, const QString& path);
    // Refills the pop-up with the categories of the collection in use, restores the remembered
    // choice and shows that category. Of the shipped templates only the categories that fit the
    // open album's format are listed (all without an album).
    void fillFolderData();
    // Shows the category of that title in the list (an empty list when it has no folder).
    void fillTemplateData(const QString& title);
    // The title of the pop-up's selected item; "" when none.
    QString getSelCatName() const;
    void enableControls(bool enabled);
    // The button rules of the panel, applied after every change of mode, selection or page.
    void updateCommandButtons();

    // ---- Favourites and template files (QUBTemplateControllerFiles.cpp) ----
    void onAddToCatClk();
    // A right click in the list: index -1 for empty space.
    void onRightClicked(int index, const QString& path);
    void deleteTemplateFile();
    void copyTemplateFile();
    void pasteTemplateFile();

    // ---- New pages and imports (QUBTemplateControllerPages.cpp) ----
    // A blank page at the end of the album (without an album: the offer to start one).
    void onBlankPgClk();
    // The selected template as a new last page, its objects locked.
    void onAppendPgClk();
    // The open-album dialog importing pages into the open album.
    void onImportPgClk();

    // ---- Applying templates to the page (QUBTemplateControllerApply.cpp) ----
    // The selected template in place of the page, or of one page of a spread, the page's photos
    // carried into its frames; one undo step. A template that cannot be read is refused before
    // the page is touched.
    void onReplacePgClk();
    // A double click on a template: the replacement, when a page is open.
    void onTemplateOpenDblClk();
    // Reads the template into the current page in place of its content, fitted to the page or to
    // the half of the spread; false (the page's objects untouched) when the file cannot be read.
    bool loadDocument(const QString& path);
    // The user photos of the old objects go, in order, into the placeholders of the page.
    void replaceTemplatePhotosWithOldPhotos(const undo::PaintObjList& oldObjects,
                                            QUBDocument& document);
    // A drag of templates starts in the list; one ended outside it at the global position.
    void onDraggingImage();
    void onDroppedImage(int index, const QPoint& globalPosition);

    // ---- Page commands and page position (QUBTemplateControllerPanel.cpp) ----
    // Asks, then mirrors the arrangement of the page's objects.
    void onFlipPageCompostion();
    // Fills the page background with what the fill-effect dialog gives.
    void LaunchColorPicker();
    // Enables or disables the left and right position buttons; the centre ones are not touched.
    void setPositionBtnState(bool enabled);

    // ---- IDesignerTemplatePanel ----
    int getPagePosition() const override { return m_iPagePosition; }
    void showQualityIndicator(int level) override;
    bool exists() const override { return true; }
    // The panel carries every template command of the menu; importing pages only while the
    // open-album dialog that imports them is there.
    bool offersCommand(const QString& menuAction) const override;
    void perform(const QString& selector) override;
    bool hasSelectedItem(bool big) const override;
    int mode(bool big) const override;
    int itemCount(bool big) const override;
    void setItemGreyBorder(bool big, int index) override;
    void createThumbListCtrls() override {}
    void show() override { showTemplate(); }
    void writeIndexFiles() override {}
    void setDropWindow(QUBDrawView* view) override;
    void setPanelEnabled(bool enabled) override
    {
        enableControls(enabled);
        m_pBigTemplateController->enableControls(enabled);
    }
    void restoreAfterCrop() override;
    bool isPagePositionButtonEnabled(int position) const override;
    void onPagePositionClk(int position) override;
    bool isDragSource(const QObject* source) const override;
    void setFlipButtonEnabled(bool enabled) override;
    void setPositionBtnEnabled() override;
    void documentClosed(bool last) override;
    void resetPagePosition() override;
    void onShowBigTemplate() override;
    void onShowSmallTemplate() override;

private:
    void buildWindow();
    void buildBigWindow();
    void buildButtons(const std::vector<const char*>& fields);
    void makeThumbList();
    // The window's column: the collection buttons, the pop-up and the switch to the other
    // window above the list.
    QVBoxLayout* buildListColumn(const char* switchField, const char* popupName,
                                 const char* boxName, int listHeight);
    void connectButtons();
    // The page position the page commands use: the small panel's.
    int pagePosition() const;
    QUBTemplateController& positionPanel();
    QWidget* makeButtonRow(const std::vector<const char*>& fields, QWidget* parent);
    void createContextMenu();
    void registerForNotifications();
    void setMode(int mode);
    void switchCollection(int mode);
    // The position buttons show the position, and the page's canvas and view learn it.
    void selectPagePosition(int position);
    // The position's button chosen, the others not, and m_iPagePosition set; nothing else.
    void showPagePosition(int position);
    bool listHasSelection() const;
    // After a page command: no template selected, the list's first selected item deselected,
    // Append and Replace off.
    void clearTemplateSelection();
    // The guide lines of the album page at from copied, after the question, to the page at to.
    void copyGridLines(int from, int to);
    // The template at m_szFileName can be read; otherwise the user is told. Read in template mode.
    bool checkTemplateReadable();
    // The collection folders of the mode in use, and the category folder of a title in them.
    QStringList collectionFolders() const;
    QString selectedCategoryFolder() const;
    bool isNewCategoryEntry(int index) const;
    void addNewCategory();
    QUBuBitmapButton* btn(const char* field) const;
    void setButtonEnabled(const char* field, bool enabled);
    // A question with the buttons Yes (default) and No; true for Yes.
    static bool askYesNo(const QString& titleKey, const QString& textKey,
                         const QString& argument = QString());
    static void showError(const QString& textKey);

    std::shared_ptr<ITemplateHost> m_host;
    QUBTemplateController* m_smallPanel = nullptr; // the big form's small panel; not owned
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ITemplateNameDialog> m_nameDialog;
    std::unique_ptr<IBigTemplate> m_pBigTemplateController;
    std::map<QString, QUBuBitmapButton*> m_buttons; // owned by the window
    QComboBox* m_cmb_Cat = nullptr;                 // owned by the window
    thumbctrl::QUBThumbListCtrl* m_ctrl1 = nullptr; // owned by its box
    QWidget* m_templateBox = nullptr;
    std::array<QLabel*, 6> m_pqi{}; // owned by the window
    std::unique_ptr<QMenu> m_mnFavContext;
    std::unique_ptr<QMenu> m_mnTemplContext;
    QAction* m_deleteItem = nullptr;
    QAction* m_copyFavItem = nullptr;
    QAction* m_pasteItem = nullptr;
    QAction* m_copyTemplItem = nullptr;
    int m_iTemplateType = 0;
    int m_nLastSelIdx = 0;
    int m_nMode = kTemplates;
    int m_iPagePosition = 0;
    bool m_controlsEnabled = true;
    bool m_blOneTimePaint = false;
    QString m_szFileName;
    QString m_shownFolder;
    // The album format the templates' categories were listed for ("" for every category).
    QString m_listedFormat;
};
