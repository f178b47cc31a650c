// CuFolderListBox: the context menu's Edit and Delete.
#include "gallery/categories/CuFolderListBox.h"

#include "gallery/categories/CategoryHost.h"
#include "gallery/categories/DlgNewCategoryController.h"

#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "platform/Alert.h"

namespace gc = gallerycategories;

void CuFolderListBox::onContextMenuEdit()
{
    // Cleared first, so that rightMouseDown does not put the old row back once the edit is done;
    // onDrawerRename restores it itself when the dialog is cancelled.
    m_bContextMenuCancelled = false;
    onDrawerRename();
}

void CuFolderListBox::onContextMenuDelete()
{
    m_bContextMenuCancelled = false;
    // The question names the row that the right click has just selected. Any answer but the
    // default button keeps the category and returns to the row selected before the click.
    if (platform::Alert::question(QStringLiteral("IDS_TITLE_DELETE_CATEGORY"),
                                  QStringLiteral("IDS_GALLERY_MSG1"), {selectedItemText()})
            .run()
        == platform::Alert::DefaultReturn)
        onSubdrawerDelete();
    else
        setSelectedByIndex(m_nPrevIndex);
}

// Switches the host to the list's kind, then reads the kind back, so a mode without a kind uses
// whatever the host currently holds.
CCategoryInfoGrp* CuFolderListBox::groupForDelete()
{
    gc::ICategoryHost& host = gc::CategoryServices::host();
    if (const int kind = gc::contentKindOfMode(m_nSetMode))
        host.setThumbOpenMode(kind);
    const int kind = host.thumbOpenMode();
    return host.settings().getCategoryGrp(gc::isContentKind(kind) ? kind : CAppInfo::kPhotos);
}

void CuFolderListBox::onSubdrawerDelete()
{
    CCategoryInfoGrp* group = groupForDelete();
    // The row and the name must both be read before the refill, which empties the list.
    const int deleted = selectedItemIndex();
    if (group)
        group->delCatInfoFromName(selectedItemText());
    populateDrawerFromSerialize();
    const int items = count();
    // The row above the deleted one is chosen. With A, B, C and "New", deleting C at row 2 leaves
    // three items and selects B at row 1; deleting row 0 stays at row 0.
    int selected = deleted == 0 ? 0 : deleted - 1;
    // Applies when the refill dropped further categories: with row 4 deleted and three items left,
    // row 1 is chosen, the last one before "New".
    if (deleted > items - 1)
        selected = items - 2;
    setSelectedByIndex(selected);
    postSelectionChange();
}

void CuFolderListBox::onDrawerRename()
{
    gc::ICategoryHost& host = gc::CategoryServices::host();
    DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
    dialog.setThumbMode(host.thumbOpenMode());
    const CCategoryInfoGrp* group = host.settings().getCategoryGrp(host.thumbOpenMode());
    const QString name = selectedItemText();
    const int index = selectedItemIndex();
    const CCategoryInfo* info = group ? group->getCatInfoFromName(name) : nullptr;
    // When the name is not in the group, folder and filter are handed over empty, and
    // initializeDialog then leaves the dialog's text fields as they are.
    dialog.setCategoryInfo(name, info ? info->m_szPath : QString(),
                           info ? info->m_szFilter : QString());
    dialog.blEditFlag = true;
    if (dialog.runModal()) {
        populateDrawerFromSerialize();
        // The edit overwrites its entry in place instead of moving it, so the row number taken
        // before the refill is used again.
        setSelectedByIndex(index);
        postSelectionChange();
    } else {
        setSelectedByIndex(m_nPrevIndex);
    }
}
