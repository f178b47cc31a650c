// What the fill-effect dialog asks of the floors above it: the application controller's panel
// state and settings object (IFillDialogHost) and the gallery's category list of texture
// categories (ITextureCategoryList). Each has a null object (panels/dialogs/NullServices.h), used
// until the designer installs the real one; GUI thread only.
#pragma once

#include "panels/dialogs/ClrPicker.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// A category of the texture group: its folder and file filter ("*.jpg", or the localized
// "AllFormat").
struct TextureCategory {
    QString path;
    QString filter;
};

class IFillDialogHost {
public:
    virtual ~IFillDialogHost() = default;
    // The application-wide thumbnail open mode (nThumbOpenMode).
    virtual int thumbOpenMode() const = 0;
    virtual void setThumbOpenMode(int mode) = 0;
    // The settings object writes its settings file (writeAppSettings).
    virtual void writeAppSettings() = 0;
    // The fill becomes the settings object's last-background record.
    virtual void setLastBgInfo(const ClrPicker& fill) = 0;
    // The texture category of that name (category group 6), or none.
    virtual std::optional<TextureCategory> textureCategory(const QString& name) const = 0;
    // The texture group remembers its last selected category index and folder.
    virtual void rememberTextureCategory(int index, const QString& path) = 0;
    // After Apply: the template panel's flip button (the big window's while that is in use) is
    // enabled for a gradient or texture fill, disabled for a solid one, when a page document is
    // active in normal edit mode; otherwise nothing.
    virtual void fillApplied(int brushType) = 0;
};

// The gallery's category list (CuFolderListBox) as the texture page and the gallery's own
// windows use it.
class ITextureCategoryList {
public:
    virtual ~ITextureCategoryList() = default;
    // The list's view, placed on the texture page (which then owns it); null for none.
    virtual QWidget* widget() = 0;
    // The content kind whose categories it lists (7 textures).
    virtual void set_nThumbMode(int kind) = 0;
    // Refills the list from the stored categories of its kind, with a last entry "New".
    virtual void populateDrawerFromSerialize() = 0;
    virtual int count() const = 0;
    virtual void setSelectedByIndex(int index) = 0;
    // -1 when no row is selected.
    virtual int selectedItemIndex() const = 0;
    virtual QString selectedItemText() const = 0;
    // Called whenever the selection changes (the list's selection-change notification).
    virtual void onSelectionChange(std::function<void()> handler) = 0;
    // Called when the keyboard rests on "New" (the list's selection-none notification).
    virtual void onSelectionNone(std::function<void()> handler) = 0;
};

class FillDialogServices {
public:
    using CategoryListMaker = std::function<std::unique_ptr<ITextureCategoryList>()>;

    // Null removes the installed host.
    static void installHost(std::shared_ptr<IFillDialogHost> host);
    // The installed host, or the null host.
    static IFillDialogHost& host();
    // An empty maker removes the installed one.
    static void installCategoryListMaker(CategoryListMaker maker);
    // A new list from the installed maker, or the null list.
    static std::unique_ptr<ITextureCategoryList> makeCategoryList();
};
