// Stand-ins for the panels around a page window that crop mode and drops talk to: the gallery
// with its lists and buttons, the template panel's page-position buttons, the storyboard's
// favourites, and a controller that keeps the crop, gallery and drop flags. Each records what it
// was told.
#pragma once

#include "PageWindowFakes.h"

#include "pageview/NullPanels.h"

#include <QStringList>

#include <map>

namespace pagewin {

// The designer's controller with the photo-command side (gallery mode, crop and flip flags) and
// the drop flag.
class PanelDesigner : public FakeDesigner, public IPhotoCommandHost {
public:
    bool cropApplied() const override { return cropAppliedFlag; }
    void setCropApplied(bool applied) override { cropAppliedFlag = applied; }
    void setChangeModeForFlip(bool on) override { flipFlagChanges += on ? 1 : 0; }
    int galleryMode() const override { return galleryModeValue; }
    bool photoFromThumb() const override { return fromThumb; }
    void setPhotoFromThumb(bool value) override { fromThumb = value; }
    void setLassoVisible(bool visible) override { lasso = visible; }
    bool exportOn() const override { return exportOn_; }

    bool cropAppliedFlag = false;
    int flipFlagChanges = 0;
    int galleryModeValue = 0;
    bool fromThumb = false;
    bool lasso = true;
};

class FakeGallery : public NullGalleryPanel {
public:
    int viewMode() const override { return view; }
    void uncheckAllTools() override { ++uncheckedTools; }
    void restoreAfterCrop() override { ++restored; }
    bool shapesButtonOn() const override { return shapesOn; }
    void setArrowButtonOn() override { ++arrowOn; }
    void setCropButtonState(bool big, bool on) override { cropButtons.push_back({big, on}); }
    void clickCropButton() override { ++cropClicks; }
    void setBigGalleryControlsEnabled(bool enabled) override { bigControls = enabled; }
    void setShown(bool shown) override { this->shown = shown; }
    QString listItemPath(bool big, int index) const override
    {
        const QStringList& list = big ? bigItems : items;
        return index >= 0 && index < list.size() ? list.at(index) : QString();
    }
    void selectListItem(bool big, int index) override { selected.push_back({big, index}); }
    void pressAddButton() override { ++addPresses; }
    void setTextDialogValue(CPaintObj&) override { ++textDialogValues; }

    int view = 0;
    bool shapesOn = false;
    int uncheckedTools = 0;
    int arrowOn = 0;
    int restored = 0;
    int cropClicks = 0;
    bool bigControls = false;
    bool shown = false;
    std::vector<std::pair<bool, bool>> cropButtons;
    QStringList items;
    QStringList bigItems;
    std::vector<std::pair<bool, int>> selected;
    int addPresses = 0;
    int textDialogValues = 0;
};

class FakeTemplatePanel : public NullTemplatePanel {
public:
    int getPagePosition() const override { return position; }
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    void restoreAfterCrop() override { ++restored; }
    bool isPagePositionButtonEnabled(int which) const override
    {
        return enabledButtons.count(which) != 0;
    }
    void onPagePositionClk(int which) override
    {
        clicks.push_back(which);
        position = which;
    }
    bool isDragSource(const QObject* source) const override
    {
        return source != nullptr && source == list;
    }

    int position = 0;
    bool panelEnabled = false;
    int restored = 0;
    std::set<int> enabledButtons;
    std::vector<int> clicks;
    const QObject* list = nullptr;
};

class FakeStoryboard : public NullStoryboardPanel {
public:
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    QString favouritePhotoPath(int index) const override
    {
        return index >= 0 && index < favourites.size() ? favourites.at(index) : QString();
    }
    bool isAlbumPagesDragSource(const QObject* source) const override
    {
        return source != nullptr && source == pages;
    }
    bool isFavouritesDragSource(const QObject* source) const override
    {
        return source != nullptr && source == favouritesList;
    }

    bool panelEnabled = false;
    QStringList favourites;
    const QObject* pages = nullptr;
    const QObject* favouritesList = nullptr;
};

class CountingToolbar : public FakeToolbar {
public:
    void enableControls(bool enable) override { controlsEnabled = enable; }
    bool onSaveBtnClk() override
    {
        ++saves;
        return true;
    }
    bool controlsEnabled = false;
    int saves = 0;
};

// The page-window environment with these panels installed in place of the plain ones.
struct PanelEnvironment {
    PanelEnvironment()
    {
        env.designer = designer;
        designer->album = &env.album;
        AppServices::install(designer);
        DocumentServices::installHost(designer);
        PageViewServices::installDesigner(designer);
        PageViewHostServices::install(designer);
        AlbumHostServices::install(designer);
        PageViewServices::installPhotoHost(designer);
        PanelServices::installToolbarController(toolbar);
        PageViewServices::installToolbar(toolbar);
        PanelServices::installTemplateController(templates);
        PageViewServices::installTemplatePanel(templates);
        PageViewServices::installGallery(gallery);
        PageViewServices::installStoryboard(storyboard);
    }
    ~PanelEnvironment() { PanelServices::installTemplateController(nullptr); }
    PanelEnvironment(const PanelEnvironment&) = delete;
    PanelEnvironment& operator=(const PanelEnvironment&) = delete;

    Environment env;
    std::shared_ptr<PanelDesigner> designer = std::make_shared<PanelDesigner>();
    std::shared_ptr<CountingToolbar> toolbar = std::make_shared<CountingToolbar>();
    std::shared_ptr<FakeTemplatePanel> templates = std::make_shared<FakeTemplatePanel>();
    std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
    std::shared_ptr<FakeStoryboard> storyboard = std::make_shared<FakeStoryboard>();
};

// A picture file of one colour and size.
inline QString colourPicture(const QString& folder, const QString& name, QColor colour, int width,
                             int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace pagewin
