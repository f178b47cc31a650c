// Putting the chosen gallery pictures onto the open page: Add for every content group, the
// chosen photo as the page background, and removing frames, masks and the background picture.
// Each press is one undo step of the page view's actions. The small panel and the big window
// call the same service with their own chosen list and buttons. GUI thread.
#pragma once

#include <QString>

class IGalleryView;
class QUBDrawView;

namespace gallery {

// The chosen thumbnails of the window that pressed: the selected items in selection order.
// Using an item deselects it in the thumbnail list, which takes it off the list.
class IChosenPictures {
public:
    virtual ~IChosenPictures() = default;
    virtual int count() const = 0;
    // The file of the first or last chosen item; empty when there is none.
    virtual QString firstPath() const = 0;
    virtual QString lastPath() const = 0;
    virtual void useFirst() = 0;
    virtual void useLast() = 0;
    // The number of items selected in the thumbnail list.
    virtual int selectedCount() const = 0;
    // The gallery view's current file name (m_szFileName).
    virtual QString currentFileName() const = 0;
};

// The chosen list of a gallery view.
class ViewChosenPictures : public IChosenPictures {
public:
    explicit ViewChosenPictures(IGalleryView& view)
        : m_view(view)
    {
    }
    int count() const override;
    QString firstPath() const override;
    QString lastPath() const override;
    void useFirst() override;
    void useLast() override;
    int selectedCount() const override;
    QString currentFileName() const override;

private:
    IGalleryView& m_view;
};

// The buttons a placement turns on or off, on both windows.
class IPlacementButtons {
public:
    virtual ~IPlacementButtons() = default;
    virtual void setRemoveBackgroundEnabled(bool enabled) = 0;
    virtual void setRemoveMaskEnabled(bool enabled) = 0;
    virtual void setRemoveFrameEnabled(bool enabled) = 0;
    // Photo as background of the window that pressed.
    virtual void setBackgroundButtonEnabled(bool enabled) = 0;
};

// The remove buttons of the gallery panel and of the big window, reached through the panel
// service (the gallery view's double click has no buttons of its own).
class PanelPlacementButtons : public IPlacementButtons {
public:
    void setRemoveBackgroundEnabled(bool enabled) override;
    void setRemoveMaskEnabled(bool enabled) override;
    void setRemoveFrameEnabled(bool enabled) override;
    void setBackgroundButtonEnabled(bool enabled) override { (void)enabled; }
};

// The same remove buttons, and the big window's own photo-as-background button.
class BigWindowPlacementButtons : public PanelPlacementButtons {
public:
    void setBackgroundButtonEnabled(bool enabled) override;
};

// A double-clicked thumbnail: its index in the thumbnail list (-1 for none) and its file.
struct ClickedItem {
    int index = -1;
    QString path;
};

// What a press works on: the page view of the current document (null without one), the content
// group shown, the folder of the programs (where the placeholder pictures lie) and whether the
// big window pressed: its double click puts only the clicked photo onto the page and passes over
// selected cliparts, its backgrounds go to the side the page has active, its Add gives masks and
// frames to shapes and lines too, and it leaves the template panel and the page's focus alone.
struct PlacementTarget {
    QUBDrawView* view = nullptr;
    int group = 0;
    QString applicationPath;
    bool bigWindow = false;
};

class GalleryPlacement {
public:
    // A double click in the gallery view puts the clicked item onto the page by the content
    // group: photos fill the photo placeholders in the order of the view's chosen list and the
    // rest become new photos, or the clicked photo goes into the selected photos; a clip-art fills
    // a clip-art placeholder or the selected cliparts; a mask or frame goes onto the selected
    // objects that take it; a background fills the page side of the template panel. One undo
    // step; without a page an error alert and nothing else.
    static void doubleClick(const PlacementTarget& target, const ClickedItem& clicked,
                            IGalleryView& gallery, IPlacementButtons& buttons);
    // Add (btnAddClk).
    static void add(const PlacementTarget& target, IChosenPictures& chosen,
                    IPlacementButtons& buttons);
    // The last chosen photo becomes the page background (btnSetPhotoAsBGClk).
    static void setPhotoAsBackground(const PlacementTarget& target, IChosenPictures& chosen);
    // Removes the frame (frame true) or the mask of every selected object
    // (btnRemoveBorderAlphaClk:); the button that was pressed is disabled.
    static void removeFrameOrMask(QUBDrawView* view, bool frame, IPlacementButtons& buttons);
    // Removes the background picture of the page (onBtnRemoveBG:).
    static void removeBackground(QUBDrawView* view, IPlacementButtons& buttons);
    // The view's ruler position marks are drawn anew where they were and where they are now.
    static void redrawPositionMarks(QUBDrawView& view);
};

} // namespace gallery
