// The enlarged gallery window, shown by the gallery panel in place of its small panel: a row of
// the panel's big buttons (five content buttons, Add, photo-as-background, remove frame, mask and
// background, Lasso, Crop, Back) above category and thumbnail lists of its own (a QUBGallery in
// its big-window form). The content buttons choose the library, remember it under "Last Library"
// and in the controller's m_GalleryMode; the other buttons put the chosen pictures onto the page
// through the one placement service. It follows the selected page object (setValue:, deselect).
// GUI thread only.
#pragma once

#include "gallery/GalleryServices.h"

#include <QPointer>

#include <memory>

class QUBDrawView;
class QUBGallery;
class QUBuBitmapButton;

class QUBBigGalleryController : public IBigGallery {
public:
    // The controller in its window (a frameless tool window the designer makes), laying into it
    // the gallery panel's row of big buttons (QUBGalleryController::bigButtonHolder; may be
    // null), which it hands back when it goes.
    QUBBigGalleryController(std::shared_ptr<IGalleryHost> host, std::unique_ptr<QWidget> window,
                            QWidget* buttons);
    ~QUBBigGalleryController() override;
    QUBBigGalleryController(const QUBBigGalleryController&) = delete;
    QUBBigGalleryController& operator=(const QUBBigGalleryController&) = delete;

    QWidget* window() override { return m_window.get(); }
    // The window's category and thumbnail lists.
    QUBGallery& lists() const { return *m_lists; }

    // ---- Opening and the content buttons ----
    void initializeDialog() override;
    void onPhotoClicked();
    void onClipartClicked();
    void onBorderClicked();
    void onMaskClicked();
    void onTextureClicked();
    // Enables or disables the five content buttons.
    void setCheck(bool enabled);
    // Switches the five content buttons off.
    void buttonsStateReset();
    // The lists and every button of the window but Crop.
    void enableControls(bool enabled) override;

    // ---- Buttons that change the page ----
    void onAddClicked();
    void onPHasBGClicked();
    void onRemoveBGClicked();
    // The sender's tag: 19 removes frames, 20 masks.
    void onRemMaskRemBordeClicked(int tag);
    void onLassoClicked();
    void onCropClicked();

    // ---- The selected page object ----
    void setValue(CPaintObj* object) override;
    void deselect() override;
    QUBDrawView* getView() const;

    // ---- What the gallery panel asks ----
    void setSelectedCategory(int index) override;
    void set_nThumbMode(int kind) override;
    void setThumbnailBoxVisible(bool visible) override;
    std::vector<int> chosenItems() const override;
    void selectItem(int index) override;
    QStringList itemPaths() const override;
    QString selectedCategory() const override;
    // A button's action by its handler's name ("onPhotoClicked", ...).
    void perform(const QString& action) override;

private:
    // One content button: its kind of library (the "Last Library" number and list mode).
    void contentClicked(int library);
    QUBuBitmapButton* button(const char* outlet) const;
    void setEnabled(const char* outlet, bool enabled) const;
    int contentKind() const;

    std::shared_ptr<IGalleryHost> m_host;
    std::unique_ptr<QWidget> m_window;
    QPointer<QWidget> m_buttons;
    QUBGallery* m_lists = nullptr; // owned by the window
};
