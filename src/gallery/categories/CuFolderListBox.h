// The category list of the gallery, its enlarged window, the open-album dialog and the slide-show
// library: a CQUBListBox filled from the category group of one content kind of the settings
// object, always ending with the "New" entry that opens the new-category dialog, with Edit and
// Delete on a right click. It tells its owner the chosen category through the change
// notification, and through kSelectionNoneNotification when the keyboard rests on "New". Names
// are only shown and compared: the list never touches the categories' folders on disk.
#pragma once

#include "gallery/categories/CQUBListBox.h"

#include <QStringList>

class CCategoryInfoGrp;
class QMenu;

class CuFolderListBox : public CQUBListBox {
    Q_OBJECT
public:
    static inline const QString kSelectionNoneNotification = QStringLiteral(
        "QUBListBoxSelectionNoneNotification");

    // initWithFrame: the base set-up, photos mode, a grey background without border and the
    // context menu (localized "Edit" and "Delete").
    explicit CuFolderListBox(const platform::Rect& frame, QWidget* parent = nullptr);
    ~CuFolderListBox() override;

    // The list's content mode 1 to 8 (photos, cliparts, frames, masks, projects, backgrounds,
    // textures, slide shows); nothing is refilled.
    void set_nThumbMode(int mode) { m_nSetMode = mode; }
    int thumbMode() const { return m_nSetMode; }

    // Refills the list from its group, hides "default", the temporary folder and names that two
    // categories share, appends "New" and posts the change notification. A photo category whose
    // folder is gone (moved or renamed) stays listed, its tool tip saying so and a click on it
    // telling the user once, so that the user can give it its new folder with Edit; the other
    // kinds' lists prune such categories (names of more than three characters) from their group.
    void populateDrawerFromSerialize();
    void sendMsgToParentToPopulateThumnails() { postSelectionChange(); }

    void mouseDown(QMouseEvent* event) override;
    void rightMouseDown(QMouseEvent* event) override;
    void keyDown(QKeyEvent* event) override;

    void onContextMenuEdit();
    // Asks, then removes the selected category from its group.
    void onContextMenuDelete();
    // Edits the selected category in the new-category dialog.
    void onDrawerRename();
    void onSubdrawerDelete();

    // The context menu, so that a test can answer it.
    QMenu* contextMenu() const { return m_ContextMenu; }

private:
    // The group of the list's kind for deleting: that of nThumbOpenMode, photos for any other.
    CCategoryInfoGrp* groupForDelete();
    void newCategory(int clickedIndex);
    bool isNewEntry(int index) const { return index != -1 && index == count() - 1; }
    void listGroup(CCategoryInfoGrp& group);
    // A click chose the category at the index: when its folder is gone (moved or renamed), the
    // user is told so, with the folder and what to do.
    void tellIfFolderMissing(int index);

    int m_nPrevIndex = -1;
    QMenu* m_ContextMenu;
    bool m_blNewCategory = false;
    int nLastIndex = -1;
    // The folders of missing categories the user was told of.
    QStringList m_toldMissing;
    int m_nSetMode = 1;
    bool m_bContextMenuCancelled = true;
};
