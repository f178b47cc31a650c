// The null objects of the services the panel dialogs declare (FillDialogServices.h,
// ObjectInfoTargets.h): the dialogs without the application around them, a texture category list
// or the panels the object-info updaters bring up to date. Nothing is shown or stored.
#pragma once

#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/ObjectInfoTargets.h"

// Without an application: the open mode is kept here, nothing else is stored, no categories.
class NullFillDialogHost final : public IFillDialogHost {
public:
    int thumbOpenMode() const override { return m_mode; }
    void setThumbOpenMode(int mode) override { m_mode = mode; }
    void writeAppSettings() override {}
    void setLastBgInfo(const ClrPicker&) override {}
    std::optional<TextureCategory> textureCategory(const QString&) const override
    {
        return std::nullopt;
    }
    void rememberTextureCategory(int, const QString&) override {}
    void fillApplied(int) override {}

private:
    int m_mode = 0;
};

// No list: nothing shown, nothing selected.
class NullTextureCategoryList final : public ITextureCategoryList {
public:
    QWidget* widget() override { return nullptr; }
    void set_nThumbMode(int) override {}
    void populateDrawerFromSerialize() override {}
    int count() const override { return 0; }
    void setSelectedByIndex(int) override {}
    int selectedItemIndex() const override { return -1; }
    QString selectedItemText() const override { return {}; }
    void onSelectionChange(std::function<void()>) override {}
    void onSelectionNone(std::function<void()>) override {}
};

// A panel that shows nothing.
class NullObjectInfoTarget final : public IObjectInfoTarget {
public:
    void setValue(CPaintObj*) override {}
    void deselect() override {}
};

// No effects box: no tab buttons, no feather controls.
class NullEffectsBoxTarget final : public IEffectsBoxTarget {
public:
    void setValue(CPaintObj*) override {}
    void deselect() override {}
    QUBuBitmapButton* tabButton(EffectTab) const override { return nullptr; }
    void setFeatherEnabled(bool) override {}
};
