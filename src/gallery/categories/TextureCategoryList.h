// The category list as the fill-effect dialog's texture page and the gallery's windows use it
// (ITextureCategoryList): a CuFolderListBox, handed to the page or window, which then owns it.
#pragma once

#include "gallery/categories/CuFolderListBox.h"

#include "panels/dialogs/FillDialogServices.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace gallerycategories {

class TextureCategoryList final : public ITextureCategoryList {
public:
    TextureCategoryList();
    // Deletes the list when no page took it.
    ~TextureCategoryList() override;
    TextureCategoryList(const TextureCategoryList&) = delete;
    TextureCategoryList& operator=(const TextureCategoryList&) = delete;

    QWidget* widget() override { return m_list; }
    void set_nThumbMode(int mode) override;
    void populateDrawerFromSerialize() override;
    int count() const override;
    void setSelectedByIndex(int index) override;
    int selectedItemIndex() const override;
    QString selectedItemText() const override;
    void onSelectionChange(std::function<void()> handler) override;
    void onSelectionNone(std::function<void()> handler) override;

private:
    QPointer<CuFolderListBox> m_list;
    // Observes the list's notifications for the handler.
    QObject m_observer;
};

// Makes the fill-effect dialog's texture page and the gallery's windows use category lists of
// this library.
void installTextureCategoryList();

} // namespace gallerycategories
