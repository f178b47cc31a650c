// The gallery view of the small panel: the category list of the content kind shown beside the
// thumbnail list of the chosen category, with the chosen list (the selected thumbnails in the
// order they were selected). The categories and their folders come from the settings object
// through the gallery's host. Its context menus work on the library folders (GalleryLibraryFiles),
// add photos to the album's favourites and hand the selected files to the editor program.
#pragma once

#include "gallery/GalleryLibraryFiles.h"
#include "gallery/GalleryServices.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class ITextureCategoryList;
class QMenu;
class QVariant;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class QUBGallery : public QWidget, public IGalleryView, public gallery::ILibraryWindow {
    Q_OBJECT
public:
    // The items of the photo menu (m_photoContextMenu); the four-item menu has the first four.
    enum MenuItem {
        kRotateCW,
        kRotateCCW,
        kDelete,
        kAddToPhoto,
        kCut,
        kCopy,
        kPaste,
        kOpenWithEditor,
    };

    using Window = gallery::GalleryLibraryFiles::Window;

    // The gallery view of the small panel, or the lists of the big window (Window::BigWindow),
    // which enable the big window's own Add and photo-as-background buttons, list no TGA files
    // under "*.*", leave keys to the page, never offer favourites nor the editor and put only
    // the clicked photo onto the page.
    QUBGallery(std::shared_ptr<IGalleryHost> host, QWidget* parent = nullptr,
               Window window = Window::GalleryView);
    ~QUBGallery() override;

    QWidget* widget() override { return this; }
    void set_nThumbMode(int kind) override;
    int thumbMode() const override { return m_kind; }
    // The categories of the kind's group and a last entry "New"; nThumbOpenMode becomes the
    // group.
    void populateDrawerFromSerialize() override;
    void setSelectedByIndex(int index) override;
    int selectedItemIndex() const override;
    QString selectedItemText() const override;
    void onSelchangeLstcategory() override;
    void clear() override;
    std::vector<int> chosenItems() const override;
    int getSelectedItemCount() const override;
    QString itemPath(int index) const override;
    QStringList itemPaths() const override;
    void selectItem(int index) override;
    void deSelectItem(int index) override;
    QString currentFileName() const override { return m_szFileName; }
    void setCurrentFileName(const QString& name) override { m_szFileName = name; }
    void enableControls(bool enabled) override;
    void setDropWindow(QWidget* view) override;
    void setItemBorder(int index, int red, int green, int blue, int width) override;
    void refreshItem(int index) override;
    void setFolder(const QString& folder) override;

    // ---- The library window of the file operations ----
    QStringList selectedFiles() const override { return getSelectedFiles(); }
    QString categoryFolder() const override;
    QString currentFolder() const override { return szPathName; }
    void showFolder(const QString& folder) override;
    void clearChosen() override { nsMutArr_ListItem.clear(); }
    void markUsedFiles() override;

    // The full paths of the selected thumbnails in index order.
    QStringList getSelectedFiles() const;
    // The context menus' actions.
    void addToFavourites();
    void onOpenWithXOLEditor();
    gallery::GalleryLibraryFiles& libraryFiles() { return m_files; }

    thumbctrl::QUBThumbListCtrl* thumbList() const { return m_ctrl; }
    QWidget* thumbnailBox() const { return m_thumbnailBox; }
    bool isBigWindow() const { return m_window == Window::BigWindow; }
    // The category list's view (a CuFolderListBox in the designer); null without one.
    QWidget* categoryList() const;
    QMenu* photoContextMenu() const { return m_photoContextMenu; }
    QMenu* contextMenu() const { return m_contextMenu; }

private:
    // The content kind (nThumbOpenMode) and whether it is one of the gallery's own.
    static int contentKind();
    static bool isOwnKind(int kind);
    // The open album uses the file (nothing counts as used without one).
    static bool isUsedFile(const QString& path);
    static void setPanelButtonEnabled(const QString& outlet, bool enabled);
    // The Add and photo-as-background buttons this list enables: the panel's or the big window's.
    QString addOutlet() const;
    QString backgroundOutlet() const;
    void createContextMenu();
    void registerForNotifications();
    void onClick(const QVariantMap& info);
    void onSelectnChange(const QVariantMap& info);
    void onRightClicked(const QVariantMap& info);
    void onKeyDown(const QVariantMap& info);
    // Puts the clicked item onto the current page (GalleryPlacement::doubleClick).
    void onDoubleClicked(const QVariantMap& info);
    // A thumbnail dragged out of the list and dropped: the current page's view takes the drop
    // where the mouse is, then every thumbnail is deselected.
    void onDroppedImage(const QVariantMap& info);

    // Keeps the chosen list in step with the thumbnail list's selection: items no longer
    // selected leave it, newly selected ones join at its end.
    void syncChosen() const;
    int group() const;
    // The category of the group named by the list's selected item (compared ignoring case).
    std::optional<gallery::Category> selectedCategory() const;

    std::shared_ptr<IGalleryHost> m_host;
    Window m_window;
    // The category list, made by the designer's installed maker; its view is owned by this view.
    std::unique_ptr<ITextureCategoryList> m_CategoryList;
    thumbctrl::QUBThumbListCtrl* m_ctrl = nullptr; // owned by its box
    QWidget* m_thumbnailBox = nullptr;
    int m_kind = 1;
    QString m_szFileName;
    QString szPathName;
    int m_nID = -1;
    QMenu* m_photoContextMenu = nullptr; // owned by this view
    QMenu* m_contextMenu = nullptr;      // owned by this view
    gallery::GalleryLibraryFiles m_files;
    mutable std::vector<int> nsMutArr_ListItem;
};
