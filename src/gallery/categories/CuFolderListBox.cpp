// CuFolderListBox: filling from the category group and the clicks, right clicks and keys.
#include "gallery/categories/CuFolderListBox.h"

#include "gallery/categories/CategoryHost.h"
#include "gallery/categories/DlgNewCategoryController.h"

#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"

#include "platform/Alert.h"
#include "platform/Keys.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace gc = gallerycategories;

namespace {

// Categories with a missing folder and a name this short stay in the group and in the list.
constexpr int kShortNameLength = 3;

// The list mode of the photos, whose categories are the user's own folders: one whose folder is
// gone (moved or renamed) stays. The other kinds' folders are the content the programs register
// (and register anew where it lies now), the projects' and slide shows' those they make.
constexpr int kPhotosMode = 1;
constexpr int kSlideShowsMode = 8;

// The list is filled with this text and keyDown compares the selected text with it, so both must
// go through this one function to match in every language.
QString newEntryText()
{
    return platform::Strings::localized(QStringLiteral("New"));
}

} // namespace

CuFolderListBox::CuFolderListBox(const platform::Rect& frame, QWidget* parent)
    : CQUBListBox(frame, parent)
    , m_ContextMenu(new QMenu(this))
{
    // The scroll frame and the inner matrix are separate widgets: the border goes here, the grey
    // on the matrix below. A plain widget paints its palette's window colour only with the
    // automatic fill switched on.
    setFrameShape(QFrame::NoFrame);
    QPalette grey = getCategoryListMatrix()->palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(190, 190, 190));
    getCategoryListMatrix()->setPalette(grey);
    getCategoryListMatrix()->setBackgroundRole(QPalette::Window);
    getCategoryListMatrix()->setAutoFillBackground(true);
    // rightMouseDown tells the entries apart by position, Edit at 0 and Delete at 1, so the order
    // of these two calls must stay.
    m_ContextMenu->addAction(platform::Strings::localized(QStringLiteral("Edit")))
        ->setObjectName(QStringLiteral("onContextMenuEdit"));
    m_ContextMenu->addAction(platform::Strings::localized(QStringLiteral("Delete")))
        ->setObjectName(QStringLiteral("onContextMenuDelete"));
}

// The menu is a child widget of the list, so Qt deletes it together with the list.
CuFolderListBox::~CuFolderListBox() = default;

void CuFolderListBox::populateDrawerFromSerialize()
{
    gc::ICategoryHost& host = gc::CategoryServices::host();
    removeAllItems();
    // A mode without a content kind answers 0 here and leaves the host's current kind in force;
    // otherwise the host is switched to the list's kind before the group is looked up.
    if (const int kind = gc::contentKindOfMode(m_nSetMode))
        host.setThumbOpenMode(kind);
    CCategoryInfoGrp* group = nullptr;
    if (gc::isContentKind(host.thumbOpenMode())) {
        group = host.settings().getCategoryGrp(host.thumbOpenMode());
    } else {
        // With no usable kind the list turns into the photos list. The mode has to change along
        // with the group, since listGroup decides by the mode whether categories with missing
        // folders are forgotten.
        m_nSetMode = 1;
        group = host.settings().getCategoryGrp(CAppInfo::kPhotos);
    }
    if (group)
        listGroup(*group);
    // Added after all categories, because isNewEntry recognises this entry purely by its being the
    // last row. It is there even when there is no group.
    addItem(newEntryText());
    refresh();
    // nLastIndex is the row "New" had when it was clicked. If that was row 4 and one more category
    // is now listed, "New" has moved to row 5 and row 4 holds the last category.
    if (m_blNewCategory) {
        setSelectedByIndex(nLastIndex);
        m_blNewCategory = false;
    }
    postSelectionChange();
}

void CuFolderListBox::listGroup(CCategoryInfoGrp& group)
{
    const bool slideShow = m_nSetMode == kSlideShowsMode;
    const bool forgetsMissing = m_nSetMode != kPhotosMode;
    const QString temporaryFolder = QDir::tempPath();
    std::size_t i = 0;
    // The size is read anew on each pass because entries may be removed on the way. The index
    // steps on only when an entry stays; after a removal the same index stands for the next entry.
    while (i < group.m_CategoryInfoList.size()) {
        const CCategoryInfo& info = *group.m_CategoryInfoList[i];
        // Every category that shares its name with another is hidden, both of a pair.
        if (group.isDuplicateCatInfo(info, false, slideShow)) {
            ++i;
            continue;
        }
        const bool folderThere = CCategoryInfoGrp::isValidPath(info.m_szPath);
        // Outside photos mode a missing folder costs a category named "abcd" its place, while
        // "abc" with its three characters stays. The info reference belongs to the removed entry
        // and must not be used after the removal.
        if (!folderThere && forgetsMissing && info.m_szName.size() > kShortNameLength) {
            // Forgotten by the group only; nothing on disk is touched.
            group.delCatInfoFromIdx(int(i));
            continue;
        }
        // Hiding by name applies to categories whose folder exists. One that reaches this point
        // with its folder missing is listed whatever its name, so that the user can see it and
        // edit it.
        if (!folderThere
            || (info.m_szName != QLatin1String("default") && info.m_szName != temporaryFolder)) {
            addItem(info.m_szName);
            const QString tip = folderThere ? QStringLiteral("IDS_CATEGORY_TOOLTIP")
                                            : QStringLiteral("IDS_CATEGORY_MISSING_TOOLTIP");
            // The tool tip goes to the row just added, which is count() - 1 until the next
            // addItem.
            setToolTip(platform::Strings::format(platform::Strings::localized(tip),
                                                 {info.m_szName, info.m_szPath}),
                       count() - 1);
        }
        ++i;
    }
}

void CuFolderListBox::mouseDown(QMouseEvent* event)
{
    // Saved before anything changes the selection: newCategory goes back to this row when its
    // dialog is cancelled.
    m_nPrevIndex = selectedItemIndex();
    if (count() == 0)
        return;
    const int index = itemFromPoint(gridPoint(*event));
    if (index == -1)
        return;
    // "New" acts as a button: it is caught before the base class sees the click, so the base class
    // does not select it as a category.
    if (isNewEntry(index)) {
        newCategory(index);
        return;
    }
    CQUBListBox::mouseDown(event);
    // The base class may leave another row selected, and the warning is meant for a category the
    // click really chose.
    if (selectedItemIndex() == index)
        tellIfFolderMissing(index);
}

// Looks the clicked name up in the group of the list's own mode. A mode without a kind, a missing
// group or an unknown name ends quietly without an alert.
void CuFolderListBox::tellIfFolderMissing(int index)
{
    gc::ICategoryHost& host = gc::CategoryServices::host();
    const int kind = gc::contentKindOfMode(m_nSetMode);
    const CCategoryInfoGrp* group = kind != 0 ? host.settings().getCategoryGrp(kind) : nullptr;
    const CCategoryInfo* info = group ? group->getCatInfoFromName(itemAtIndex(index)) : nullptr;
    // Told once per folder while the list lives: its tool tip keeps saying it.
    if (!info || CCategoryInfoGrp::isValidPath(info->m_szPath)
        || m_toldMissing.contains(info->m_szPath))
        return;
    // Remembered by folder, not by name: a category that is given another folder which later
    // disappears is reported again. It is noted before the alert runs, so a call made during the
    // alert would not repeat it.
    m_toldMissing << info->m_szPath;
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QStringLiteral("IDS_CATEGORY_FOLDER_MISSING"),
                             {info->m_szName, info->m_szPath})
        .run();
}

// Suppose row 2 is selected and "New" is clicked at row 4. Cancelling selects row 2 again, since
// mouseDown saved it; confirming refills the list and makes row 4 both the selected and the saved
// row. The change notification is posted either way.
void CuFolderListBox::newCategory(int clickedIndex)
{
    DlgNewCategoryController& dialog = *DlgNewCategoryController::sharedInstance();
    dialog.setThumbMode(gc::CategoryServices::host().thumbOpenMode());
    // The dialog is shared with onDrawerRename, which leaves this flag true, so it must be cleared
    // before each run for a new category.
    dialog.blEditFlag = false;
    if (dialog.runModal()) {
        nLastIndex = clickedIndex;
        m_blNewCategory = true;
        populateDrawerFromSerialize();
        m_blNewCategory = false;
        m_nPrevIndex = clickedIndex;
    }
    setSelectedByIndex(m_nPrevIndex);
    postSelectionChange();
}

void CuFolderListBox::rightMouseDown(QMouseEvent* event)
{
    // Cancelled is assumed until onContextMenuEdit or onContextMenuDelete clears the flag. Those
    // two look after the selection themselves, so the old row is restored here only when neither
    // ran.
    m_bContextMenuCancelled = true;
    m_nPrevIndex = selectedItemIndex();
    if (count() > 0) {
        const int index = itemFromPoint(gridPoint(*event));
        if (index != -1 && !isNewEntry(index)) {
            // The row is selected before the menu opens because Edit and Delete work on the
            // selected item, not on the clicked point.
            setSelectedByIndex(index);
            const QList<QAction*> entries = m_ContextMenu->actions();
            // Blocks until the menu closes and answers null when it is dismissed, which matches
            // neither entry below.
            QAction* chosen = m_ContextMenu->exec(event->globalPosition().toPoint());
            if (chosen == entries.at(0))
                onContextMenuEdit();
            else if (chosen == entries.at(1))
                onContextMenuDelete();
            if (m_bContextMenuCancelled)
                setSelectedByIndex(m_nPrevIndex);
        }
    }
    CQUBListBox::rightMouseDown(event);
}

void CuFolderListBox::keyDown(QKeyEvent* event)
{
    const std::optional<int> key = platform::Keys::macKeyCode(*event);
    // The range test relies on the four arrow keys having consecutive codes from left to up. Other
    // keys, and events without a Mac code, go straight to the base class.
    if (!key || *key < platform::Keys::kLeftArrow || *key > platform::Keys::kUpArrow) {
        CQUBListBox::keyDown(event);
        return;
    }
    // Read before the base class moves the selection, so that a real move can be told from a key
    // press that changed nothing.
    const int before = selectedItemIndex();
    CQUBListBox::keyDown(event);
    m_nPrevIndex = selectedItemIndex();
    setSelectedByIndex(m_nPrevIndex);
    // Resting on "New" posts the none notification even if the selection did not move. On a
    // category the change notification is posted only after a move.
    if (selectedItemText() == newEntryText())
        platform::NotificationCenter::defaultCenter().postNotification(kSelectionNoneNotification,
                                                                       this);
    else if (m_nPrevIndex != before)
        postSelectionChange();
}
