/*
 * Forwards the category-list interface to one folder list box, created without a parent and
 * tracked by a guarded pointer. Once a page or window adopts the box, that widget owns it and may
 * destroy it first, so the calls here test the pointer and otherwise answer neutrally: 0 items,
 * index -1, an empty text. Selection handlers are registered with the notification center for this
 * box.
 */
#include "gallery/categories/TextureCategoryList.h"

#include "platform/NotificationCenter.h"

namespace gallerycategories {

namespace {

// The list's frame until the page lays it out.
constexpr platform::Rect kFirstFrame(0, 0, 140, 200);

} // namespace

TextureCategoryList::TextureCategoryList()
    : m_list(new CuFolderListBox(kFirstFrame))
{
}

TextureCategoryList::~TextureCategoryList()
{
    // A null pointer means the box is already destroyed. A box with a parent belongs to that
    // widget, and deleting it here would take it out of a window still using it.
    if (m_list && !m_list->parent())
        delete m_list.data();
}

void TextureCategoryList::set_nThumbMode(int mode)
{
    if (m_list)
        m_list->set_nThumbMode(mode);
}

void TextureCategoryList::populateDrawerFromSerialize()
{
    if (m_list)
        m_list->populateDrawerFromSerialize();
}

int TextureCategoryList::count() const
{
    return m_list ? m_list->count() : 0;
}

void TextureCategoryList::setSelectedByIndex(int index)
{
    if (m_list)
        m_list->setSelectedByIndex(index);
}

int TextureCategoryList::selectedItemIndex() const
{
    return m_list ? m_list->selectedItemIndex() : -1;
}

QString TextureCategoryList::selectedItemText() const
{
    return m_list ? m_list->selectedItemText() : QString();
}

void TextureCategoryList::onSelectionChange(std::function<void()> handler)
{
    if (!m_list)
        return;
    // The handler moves into the closure, which drops the notification's object argument. It must
    // be callable, since calling an empty std::function throws.
    platform::NotificationCenter::defaultCenter().addObserver(
        &m_observer, CQUBListBox::kSelectionChangeNotification,
        [handler = std::move(handler)](const QObject*) { handler(); }, m_list.data());
}

void TextureCategoryList::onSelectionNone(std::function<void()> handler)
{
    if (!m_list)
        return;
    platform::NotificationCenter::defaultCenter().addObserver(
        &m_observer, CuFolderListBox::kSelectionNoneNotification,
        [handler = std::move(handler)](const QObject*) { handler(); }, m_list.data());
}

void installTextureCategoryList()
{
    // Each call of the maker gives a new list, so two pages share neither a box nor its selection.
    FillDialogServices::installCategoryListMaker(
        [] { return std::make_unique<TextureCategoryList>(); });
}

} // namespace gallerycategories
