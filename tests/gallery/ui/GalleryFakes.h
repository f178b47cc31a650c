// The gallery panel's tests' surroundings: a real page window (PhotoCommandFakes.h) with the
// gallery controller installed for the page view, and fakes of what the gallery asks around it:
// its host, gallery view, child panels and big window, each recording what it was told.
#pragma once

#include "PhotoCommandFakes.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryServices.h"
#include "gallery/QUBGalleryController.h"

#include "pageobjects/CPaintShape.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QLineEdit>

#include <algorithm>
#include <map>

namespace jorv::test::gallerypanel {

// The thumbnail list of the gallery view: files, the selection in selection order and the
// category list's calls.
class FakeGalleryView : public IGalleryView {
public:
    QWidget* widget() override { return &view; }
    void set_nThumbMode(int kind) override { thumbKind = kind; }
    int thumbMode() const override { return thumbKind; }
    void populateDrawerFromSerialize() override
    {
        ++populated;
        FillDialogServices::host().setThumbOpenMode(gallery::groupOfKind(thumbKind));
    }
    void setSelectedByIndex(int index) override { category = index; }
    int selectedItemIndex() const override { return category; }
    QString selectedItemText() const override
    {
        return QStringLiteral("Category %1").arg(category);
    }
    void onSelchangeLstcategory() override { ++loaded; }
    void clear() override
    {
        ++cleared;
        chosen.clear();
    }
    std::vector<int> chosenItems() const override { return chosen; }
    int getSelectedItemCount() const override { return int(chosen.size()); }
    QString itemPath(int index) const override
    {
        return index >= 0 && index < files.size() ? files.at(index) : QString();
    }
    QStringList itemPaths() const override { return files; }
    void selectItem(int index) override
    {
        if (std::find(chosen.begin(), chosen.end(), index) == chosen.end())
            chosen.push_back(index);
    }
    void deSelectItem(int index) override { std::erase(chosen, index); }
    QString currentFileName() const override { return fileName; }
    void setCurrentFileName(const QString& name) override { fileName = name; }
    void enableControls(bool enabled) override { controlsEnabled = enabled; }
    void setDropWindow(QWidget*) override {}
    void setItemBorder(int, int, int, int, int) override {}
    void refreshItem(int) override {}
    void setFolder(const QString&) override {}

    // Files shown and chosen, in this order.
    void choose(const QStringList& paths)
    {
        for (const QString& path : paths) {
            files << path;
            chosen.push_back(int(files.size()) - 1);
        }
    }

    QWidget view;
    int thumbKind = 1;
    int populated = 0;
    int loaded = 0;
    int cleared = 0;
    int category = -1;
    QStringList files;
    std::vector<int> chosen;
    QString fileName;
    bool controlsEnabled = true;
};

class FakeGalleryHost : public IGalleryHost {
public:
    bool hasCategoryGroup(int group) const override { return lastSelected.contains(group); }
    std::vector<gallery::Category> categories(int group) const override
    {
        const auto found = groups.find(group);
        return found == groups.end() ? std::vector<gallery::Category>{} : found->second;
    }
    int lastSelectedCategory(int group) const override
    {
        const auto found = lastSelected.find(group);
        return found == lastSelected.end() ? -1 : found->second;
    }
    void writeAppSettings() override { ++settingsWritten; }
    void setPanelFlag(pageview::DesignerPanel panel, bool visible) override
    {
        flags[panel] = visible;
    }
    bool panelFlag(pageview::DesignerPanel panel) const override
    {
        const auto found = flags.find(panel);
        return found != flags.end() && found->second;
    }
    void setShapeFlags(bool shape, bool arrow) override
    {
        flagShape = shape;
        flagArrow = arrow;
    }
    void setCurrentAlbIdx(int index) override { currentIndex = index; }
    void openPageFile(const QString& path) override { opened.push_back(path); }
    void arrangeWindowsAsDualPage(int left, int right) override { pairs.emplace_back(left, right); }
    void setPageWindowsInMenu(bool listed) override { windowsListed = listed; }
    bool isEffectsBoxVisible() const override { return effectsVisible; }
    void showEffectsBox(bool visible) override { effectsVisible = visible; }
    void enableEffectsChildWindows(bool enabled) override { effectsEnabled = enabled; }

    std::map<int, int> lastSelected;
    // The categories of each content group.
    std::map<int, std::vector<gallery::Category>> groups;
    int settingsWritten = 0;
    std::map<pageview::DesignerPanel, bool> flags;
    bool flagShape = true;
    bool flagArrow = false;
    int currentIndex = -1;
    std::vector<QString> opened;
    std::vector<std::pair<int, int>> pairs;
    bool windowsListed = true;
    bool effectsVisible = false;
    bool effectsEnabled = true;
};

// A child panel: what it was shown and told.
class FakeChildPanel : public IGalleryChildPanel {
public:
    void setValue(CPaintObj* object) override { values.push_back(object); }
    void setInitialValues() override { ++initialValues; }
    void setControls(bool enabled) override { controls = enabled; }
    void enableControls(bool enabled) override { controlsEnabled = enabled; }
    void fillColorForShape(bool enabled) override { fillColour = enabled; }
    void focusTextEntry() override { ++focused; }
    void clearText() override { ++cleared; }
    void disableTextButtons() override { ++textButtonsDisabled; }

    std::vector<CPaintObj*> values;
    int initialValues = 0;
    std::optional<bool> controls;
    bool controlsEnabled = true;
    std::optional<bool> fillColour;
    int focused = 0;
    int cleared = 0;
    int textButtonsDisabled = 0;
};

// The big window: its chosen list, the items selected in it and the actions forwarded.
class FakeBigGallery : public IBigGallery {
public:
    void initializeDialog() override { ++initialized; }
    void enableControls(bool enabled) override { controlsEnabled = enabled; }
    std::vector<int> chosenItems() const override { return chosen; }
    void selectItem(int index) override { chosen.push_back(index); }
    void perform(const QString& action) override { actions.push_back(action); }

    std::vector<int> chosen;
    int initialized = 0;
    bool controlsEnabled = true;
    std::vector<QString> actions;
};

// The toolbar with its dual-page switch as a field.
class GalleryToolbar : public jorv::test::FakeDesignerToolbar {
public:
    bool viewModeSelected() const override { return dualPage; }
    bool dualPage = false;
};

// A page in its window with the gallery installed for it.
struct GalleryBench {
    GalleryBench()
    {
        view = new FakeGalleryView;
        host = std::make_shared<FakeGalleryHost>();
        gallery = std::make_shared<QUBGalleryController>(host, std::make_unique<QWidget>(),
                                                         std::unique_ptr<IGalleryView>(view));
        using Child = QUBGalleryController::ChildPanel;
        for (Child which :
             {Child::ColorBalance, Child::Shapes, Child::Text, Child::MultiLineText}) {
            auto panel = std::make_unique<FakeChildPanel>();
            children[which] = panel.get();
            gallery->setChildPanel(which, std::move(panel));
        }
        auto big = std::make_unique<FakeBigGallery>();
        bigGallery = big.get();
        gallery->setBigGallery(std::move(big));
        PageViewServices::installGallery(gallery);
        PageViewServices::installToolbar(toolbar);
        page.designer->applicationPath = page.env.dir.path();
    }
    ~GalleryBench()
    {
        PageViewServices::installGallery(nullptr);
        PageViewServices::installToolbar(page.env.toolbar);
    }

    QUBuBitmapButton& button(const char* outlet) const
    {
        return *gallery->button(QString::fromLatin1(outlet));
    }
    // Pictures of the test folder.
    QString picture(const char* name) const
    {
        return page.picture(QString::fromLatin1(name), 60, 40);
    }
    // The placeholder pictures "H.jpg" and "V.jpg" of the folder of the programs.
    QString placeholder(const char* name) const
    {
        return page.picture(QString::fromLatin1(name), 40, 30, Qt::lightGray);
    }
    FakeChildPanel& child(QUBGalleryController::ChildPanel which) { return *children[which]; }
    // A photo (or clip-art) object of the picture on the page, and a shape on the page.
    std::shared_ptr<CPaintPhoto> photo(const QString& picture, int kind = CPaintPhoto::kPhoto)
    {
        auto object = page.photo(platform::Rect(0, 0, 150, 100), picture);
        object->m_nPaintImg = kind;
        return object;
    }
    std::shared_ptr<CPaintShape> shape()
    {
        auto object = std::make_shared<CPaintShape>(platform::Rect(0, 0, 60, 60), false);
        page.document->Add(object, false);
        return object;
    }

    photocmd::PhotoPage page{1000, 800};
    FakeGalleryView* view = nullptr; // owned by the gallery
    std::shared_ptr<FakeGalleryHost> host;
    std::shared_ptr<QUBGalleryController> gallery;
    std::shared_ptr<GalleryToolbar> toolbar = std::make_shared<GalleryToolbar>();
    std::map<QUBGalleryController::ChildPanel, FakeChildPanel*> children;
    FakeBigGallery* bigGallery = nullptr;
};

} // namespace jorv::test::gallerypanel
