// The gallery view of the small panel: the category list of the content kind shown beside the
// thumbnail list of the chosen category, with the chosen list (the selected thumbnails in the
// order they were selected). The categories and their folders come from the settings object
// through the gallery's host.
#pragma once

#include "gallery/GalleryServices.h"

#include <QWidget>

#include <memory>
#include <vector>

class QListWidget;

namespace thumbctrl {
class QUBThumbListCtrl;
}

class QUBGallery : public QWidget, public IGalleryView {
    Q_OBJECT
public:
    QUBGallery(std::shared_ptr<IGalleryHost> host, QWidget* parent = nullptr);
    ~QUBGallery() override;

    QWidget* widget() override { return this; }
    void set_nThumbMode(int kind) override { m_kind = kind; }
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

    thumbctrl::QUBThumbListCtrl* thumbList() const { return m_ctrl; }
    QListWidget* categoryList() const { return m_CategoryList; }

private:
    // Keeps the chosen list in step with the thumbnail list's selection: items no longer
    // selected leave it, newly selected ones join at its end.
    void syncChosen() const;
    int group() const;

    std::shared_ptr<IGalleryHost> m_host;
    QListWidget* m_CategoryList = nullptr;         // owned by this view
    thumbctrl::QUBThumbListCtrl* m_ctrl = nullptr; // owned by its box
    QWidget* m_thumbnailBox = nullptr;
    int m_kind = 1;
    QString m_szFileName;
    mutable std::vector<int> nsMutArr_ListItem;
};
