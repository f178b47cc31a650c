// The object information panel: the position (X, Y) and size (W, H) of the selected page object,
// or the position of the selected guide line, in the unit of the rulers. Typed values are
// limited to their ranges and handed to the page view in page pixels, which applies them as one
// undoable step; the panel keeps proportions, swaps width and height, or goes back to the values
// shown at selection.
#pragma once

#include "pageview/PageViewServices.h"

#include "effects/AppServices.h"

#include "platform/ServiceSlot.h"

#include <QObject>

#include <memory>

class GridLine;
class IDesignerView;
class IPageDocument;
class QCheckBox;
class QLabel;
class QLineEdit;
class QUBNoTiltlebarWindow;
class QUBuBitmapButton;
class QWidget;

namespace app {

// What the object information panel asks of the application controller: the page and view it
// reports on, the ruler settings it counts in, the window it stands by, and where a typed geometry
// goes. The controller implements it; GUI thread only.
class InfoPanelHost {
public:
    virtual ~InfoPanelHost() = default;

    // The backdrop the panel floats above, and the object that owns the shared panel.
    virtual QWidget* backdropWindow() const = 0;
    virtual QObject* owner() = 0;
    // The storyboard, whose bottom right corner the panel is placed in.
    virtual QWidget* storyboardWindow() const = 0;
    virtual QWidget* currentPageWindow() const = 0;
    virtual IPageDocument* activeDocument() const = 0;
    virtual IDesignerView* currentView() const = 0;
    // The ruler mode (CLastRulerInfo: inch, centimetre, millimetre) and whether its origin is
    // the page's centre.
    virtual unsigned rulerMode() const = 0;
    virtual bool rulerFromCentre() const = 0;
    // The current page's active guide, or null.
    virtual std::shared_ptr<GridLine> currentGuide() const = 0;
    // The page the panel reports on becomes the album's current page.
    virtual void setCurrentPage(IPageDocument* document) = 0;
    // The panel was closed by its own button.
    virtual void panelClosed() = 0;
};

} // namespace app

// Made by the album (onCreateShowInfoDlg through the controller's createInfoPanel); GUI thread.
class QUBMacInfoPanelController : public QObject,
                                  public IInfoPanelController,
                                  public IObjectInfoPanel {
    Q_OBJECT
public:
    // The smallest size, in page pixels: the lowest W and H is this in the ruler unit.
    static constexpr float kMinSizePixels = 10.0f;
    static constexpr float kMaxSize = 999.99f;
    static constexpr float kMinPosition = -1000.99f;
    static constexpr float kMaxPosition = 1000.99f;

    QUBMacInfoPanelController(std::shared_ptr<app::InfoPanelHost> host, QWidget* backdrop);
    ~QUBMacInfoPanelController() override;

    // One shared panel, made on first use for the running controller and kept (owned by the
    // controller) for the program's life; null without a controller that has its windows. The
    // panel the designer shows is the album's (oDlgSizePhoto), not this one.
    static QUBMacInfoPanelController* sharedInfoPanelController();
    // The host the shared panel is made for: the running controller installs it.
    static platform::ServiceSlot<app::InfoPanelHost>& sharedHost();

    // ---- IInfoPanelController ----
    bool getProportionCheck() const override;
    void setInitialValues() override { setInitialValues(0.0f, 0.0f); }
    // During a guide drag the pointer's page position fills the guide's field.
    void setInitialValues(const platform::Point& point) override
    {
        setInitialValues(float(point.x), float(point.y));
    }
    void enableControls(bool enable) override;
    void orderOut() override;
    void orderFront() override;
    void close() override;
    QWidget* window() const override;
    void setControlPosition() override;
    void setEditToZero() override;
    void onCancel() override;

    // ---- IObjectInfoPanel ----
    // Shows the selection a drag left, as setInitialValues does with the pointer's position.
    void selectionDragged(const std::vector<pageview::InfoPanelObject>& selection,
                          const platform::Point& point) override;

    void awakeFromNib();
    // Fills the panel from the current view's selection; (a, b) is a guide's point, (0, 0) for
    // none.
    void setInitialValues(float a, float b);
    // Fills the panel from the selection, in selection order: W and H of each, the last one's
    // position and controls; then the current guide's position at (a, b).
    void showSelection(const std::vector<pageview::InfoPanelObject>& selection, float a, float b);
    void displayObjPosition(const std::vector<pageview::InfoPanelObject>& selection);
    void getMarkerPosition(float a, float b);
    // Shows a position given in page pixels in ruler units: the current guide's, or the
    // selection's.
    void convertUnits(float x, float y);
    // Applies a geometry given in ruler units.
    void convertForPhoto(float width, float height, float x, float y);
    void onOK();
    void onChangeWidth();
    void onChangeHeight();
    void onChangeXPos();
    void onChangeYPos();
    void onSwap();
    void onReset();
    // The page window becomes key again.
    void onClick();
    // Brings the field's value to two decimals and into its range; a value that had to be moved
    // to a limit is told to the user with the range.
    void validateForRange(QLineEdit* field);
    // The lowest W and H in the ruler unit (two decimals, rounded up).
    float lowestSize() const;

    // ---- Fields, in the panel's order ----
    QLineEdit* otlHField = nullptr;
    QCheckBox* otlProportionSwitch = nullptr;
    QLineEdit* otlWField = nullptr;
    QLineEdit* otlXField = nullptr;
    QLineEdit* otlYField = nullptr;
    // The ruler unit the fields count in ("in", "cm", "mm").
    QLabel* otlUnit = nullptr;
    QUBuBitmapButton* otlSwap = nullptr;
    QUBuBitmapButton* otlReset = nullptr;
    QUBuBitmapButton* otlCancel = nullptr;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
    bool m_blValidate = false;

    // The values at selection, in ruler units (after a swap, the swapped size).
    float oldWidth = 0.0f;
    float oldHeight = 0.0f;
    float oldX = 0.0f;
    float oldY = 0.0f;
    float initWidth = 0.0f;
    float initHeight = 0.0f;

private:
    void loadWindow(QWidget* backdrop);
    // The field's action, sent as a text field of the toolkit sends it.
    void connectAction(QLineEdit* field, void (QUBMacInfoPanelController::*action)());
    // Writes a field while the change handlers stay quiet.
    void writeField(QLineEdit* field, const QString& text);
    void writeField(QLineEdit* field, float value);
    float fieldValue(const QLineEdit* field) const;
    // onChangeWidth / onChangeHeight: typed is the field the user changed, partner the other
    // size; old* are their sizes at selection.
    void sizeChanged(QLineEdit* typed, QLineEdit* partner, float oldTyped, float oldPartner);
    // Page pixels to ruler units and back, with the page's DPI.
    float toRuler(float pixels) const;
    float toPixels(float ruler) const;
    // The ruler unit's short name, and the unit label showing it.
    QString unitName() const;
    void showUnit();

    std::shared_ptr<app::InfoPanelHost> m_host;
    std::unique_ptr<QUBNoTiltlebarWindow> m_window;
};
