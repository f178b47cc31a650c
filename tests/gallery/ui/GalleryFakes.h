// The gallery panel's tests' surroundings: a real page window (PhotoCommandFakes.h) with the
// gallery controller installed for the page view, and fakes of what the gallery asks around it:
// its gallery view here, its host, child panels and big window those of fakes/GalleryFakes.h, each
// recording what it was told.
#pragma once

#include "PhotoCommandFakes.h"
#include "fakes/GalleryFakes.h"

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

using jorv::test::FakeBigGallery;
using jorv::test::FakeChildPanel;
using jorv::test::FakeGalleryHost;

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
