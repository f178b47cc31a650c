// Stand-ins for what the property panels' dialogs and updaters ask of the floors above them
// (panels/dialogs/FillDialogServices.h, ObjectInfoTargets.h): spies of the panels the updaters
// drive, an effects box with real tab buttons, the fill dialog's host and a category list, and a
// scope that installs them over the shared controller fakes.
#pragma once

#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/ObjectInfoTargets.h"

#include "panels/widgets/QUBuBitmapButton.h"

#include "fakes/EffectsFakes.h"

#include <QListWidget>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace jorv::test {

// A panel the updaters drive: how often it was shown an object and put into the neutral state.
class SpyTarget : public IObjectInfoTarget {
public:
    void setValue(CPaintObj* object) override
    {
        ++values;
        last = object;
    }
    void deselect() override { ++deselects; }
    int values = 0;
    int deselects = 0;
    CPaintObj* last = nullptr;
};

// The effects box: its selection spy, five enabled radio tab buttons and the feather controls.
class SpyEffectsBox : public IEffectsBoxTarget {
public:
    SpyEffectsBox()
    {
        for (auto& tab : tabs) {
            tab = std::make_unique<QUBuBitmapButton>();
            tab->setButtonType(QUBuBitmapButton::RadioButton);
            tab->setEnabled(true);
        }
    }
    void setValue(CPaintObj* object) override { spy.setValue(object); }
    void deselect() override { spy.deselect(); }
    QUBuBitmapButton* tabButton(EffectTab tab) const override
    {
        return tabs[std::size_t(tab)].get();
    }
    void setFeatherEnabled(bool enabled) override
    {
        feather = enabled;
        ++featherCalls;
    }
    QUBuBitmapButton& tab(EffectTab which) { return *tabs[std::size_t(which)]; }
    // Which tabs show a border, in the order outline, glow, filter, shadow, rotate.
    std::array<bool, 5> borders() const
    {
        std::array<bool, 5> out{};
        for (std::size_t i = 0; i < tabs.size(); ++i)
            out[i] = tabs[i]->showsBorder();
        return out;
    }

    SpyTarget spy;
    std::array<std::unique_ptr<QUBuBitmapButton>, 5> tabs;
    bool feather = true;
    int featherCalls = 0;
};

// The fill dialog's host: the open mode, the writes and the texture categories as fields.
class FakeFillDialogHost : public IFillDialogHost {
public:
    int thumbOpenMode() const override { return mode; }
    void setThumbOpenMode(int newMode) override { mode = newMode; }
    void writeAppSettings() override { ++settingsWrites; }
    void setLastBgInfo(const ClrPicker& fill) override { lastBg = fill; }
    std::optional<TextureCategory> textureCategory(const QString& name) const override
    {
        const auto it = categories.constFind(name);
        return it == categories.constEnd() ? std::nullopt : std::optional(*it);
    }
    void rememberTextureCategory(int index, const QString& path) override
    {
        rememberedIndex = index;
        rememberedPath = path;
    }
    void fillApplied(int brushType) override { appliedBrushes.push_back(brushType); }

    int mode = 3;
    int settingsWrites = 0;
    std::optional<ClrPicker> lastBg;
    QMap<QString, TextureCategory> categories;
    int rememberedIndex = -2;
    QString rememberedPath;
    std::vector<int> appliedBrushes;
};

// The category list: a list widget of names whose refill is counted. The names are fixed, or
// asked of a source at every refill with the list's mode.
class FakeCategoryList : public ITextureCategoryList {
public:
    explicit FakeCategoryList(QStringList names)
        : FakeCategoryList([names = std::move(names)](int) { return names; })
    {
    }
    explicit FakeCategoryList(std::function<QStringList(int mode)> names)
        : m_names(std::move(names))
    {
        m_changed = QObject::connect(m_list, &QListWidget::currentRowChanged, [this] {
            if (m_handler)
                m_handler();
        });
    }
    ~FakeCategoryList() override { QObject::disconnect(m_changed); }
    // The dialog's texture page takes the list over.
    QWidget* widget() override
    {
        (void)m_owned.release();
        return m_list;
    }
    void set_nThumbMode(int kind) override { mode = kind; }
    void populateDrawerFromSerialize() override
    {
        ++refills;
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(m_names(mode));
    }
    int count() const override { return m_list->count(); }
    void setSelectedByIndex(int index) override { m_list->setCurrentRow(index); }
    int selectedItemIndex() const override { return m_list->currentRow(); }
    QString selectedItemText() const override
    {
        return m_list->currentItem() ? m_list->currentItem()->text() : QString();
    }
    void onSelectionChange(std::function<void()> handler) override
    {
        m_handler = std::move(handler);
    }
    void onSelectionNone(std::function<void()>) override {}

    int mode = 0;
    int refills = 0;

private:
    std::function<QStringList(int mode)> m_names;
    std::unique_ptr<QListWidget> m_owned = std::make_unique<QListWidget>();
    QListWidget* m_list = m_owned.get();
    std::function<void()> m_handler;
    QMetaObject::Connection m_changed;
};

// Installs the controller fakes with a settings object and an album, the fill dialog's host,
// the category lists (of the names given) and the panels the updaters drive, for the scope's
// lifetime.
class PanelDialogScope : public Installed {
public:
    explicit PanelDialogScope(QStringList categoryNames = {})
        : Installed(Services::ControllerAndPage)
    {
        controller->info = &settings;
        controller->album = &album;
        album.panel = &infoPanel;
        FillDialogServices::installHost(host);
        FillDialogServices::installCategoryListMaker(
            [categoryNames] { return std::make_unique<FakeCategoryList>(categoryNames); });
        ObjectInfoTargets::installGallery(gallery);
        ObjectInfoTargets::installBigGallery(bigGallery);
        ObjectInfoTargets::installToolbar(toolbar);
        ObjectInfoTargets::installEffectsBox(effectsBox);
    }
    ~PanelDialogScope()
    {
        FillDialogServices::installHost(nullptr);
        FillDialogServices::installCategoryListMaker(nullptr);
        ObjectInfoTargets::installGallery(nullptr);
        ObjectInfoTargets::installBigGallery(nullptr);
        ObjectInfoTargets::installToolbar(nullptr);
        ObjectInfoTargets::installEffectsBox(nullptr);
    }

    FakeAppInfo settings;
    FakeAlbum album;
    FakeInfoPanel infoPanel;
    std::shared_ptr<FakeFillDialogHost> host = std::make_shared<FakeFillDialogHost>();
    std::shared_ptr<SpyTarget> gallery = std::make_shared<SpyTarget>();
    std::shared_ptr<SpyTarget> bigGallery = std::make_shared<SpyTarget>();
    std::shared_ptr<SpyTarget> toolbar = std::make_shared<SpyTarget>();
    std::shared_ptr<SpyEffectsBox> effectsBox = std::make_shared<SpyEffectsBox>();
};

} // namespace jorv::test
