// The enhancement tool's drawing view: paints the photo at a zoom with the shapes over it and the
// selection outline (marching ants), keeps the shape selection, zooms, pans with the space bar and
// routes every mouse and key event to the active tool. View coordinates are photo pixels, y down.
#pragma once

#include "enhancement/document/DocumentView.h"
#include "enhancement/document/LineSteps.h"
#include "enhancement/tools/CDrawTool.h"
#include "enhancement/view/OutlineOverlay.h"

#include <QImage>
#include <QInputEvent>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace enhancement {

class CAppModeManager;
class CEnhancementApp;
class CMAction;
class CenteringClipView;
class QUBMacEnhancementDocument;
class QUBMacEnhancementDrawWindowController;

class QUBDrawView : public QWidget, public IDocumentView {
    Q_OBJECT
public:
    // The view routes its events to the application object's tools and modes.
    explicit QUBDrawView(CEnhancementApp& app, QWidget* parent = nullptr);
    ~QUBDrawView() override;

    CEnhancementApp& app() const { return m_app; }
    CAppModeManager& modes() const;

    void setEnhancementWindowController(QUBMacEnhancementDrawWindowController* controller)
    {
        m_controller = controller;
    }
    QUBMacEnhancementDrawWindowController* enhancementWindowController() const
    {
        return m_controller;
    }
    // The document shown (not owned); the view installs itself as its view.
    void setDocument(QUBMacEnhancementDocument* document);
    QUBMacEnhancementDocument* enhancementDocument() const { return m_document; }
    void setClipView(CenteringClipView* clip) { m_clip = clip; }

    // ---- Selection (IDocumentView) ----
    void select(CDrawObj* object, bool extend);
    // Joins the selection without being told (a path closed on its first node).
    void appendSelection(CDrawObj* object);
    void deselect(CDrawObj* object);
    bool isSelected(const CDrawObj* object) const;
    void removeSelObject(CDrawObj* object) override;
    void removeAllSelObj() override;
    void invalidateObject(CDrawObj* object) override;
    void invalidateAll() override;
    void setNeedsDisplay() override { update(); }
    // What to redraw after a change of the list: 0 all, 1 the list's first shape, 2 its every
    // shape (the selection without a list), 3 its every shape, deselected, unless it is the
    // selection itself.
    void onUpdate(int hint, const std::vector<CDrawObj*>* list);
    const std::vector<CDrawObj*>& selection() const override { return m_selection; }
    // Outside colour correction the side panel's mask buttons come on (1); in it a background
    // region over the whole photo is made below every shape, once (0 when it exists).
    int onBezierMessage(int wparam, int lparam) override;

    // ---- Undo ----
    bool canDoUndo() const;
    bool canDoRedo() const;
    void onEditUndo();
    void onEditRedo();
    // The last action made through the view or a tool (pending or recorded), or null.
    CMAction* lastAction() const { return m_lastAction; }
    void forgetLastAction();
    void clearLastAction() { forgetLastAction(); }
    // True without a last action or when it is finished.
    bool canAddNewAction() const;
    // The action becomes the last one, held by the view until doLastAction records it.
    void setPendingAction(std::unique_ptr<CMAction> action);
    // The pending last action is done (recorded with the undo manager).
    void doLastAction();
    void finishLastAction() override;
    void beginEdit(CDrawObj* object) override;
    void endEdit() override { doLastAction(); }
    // The action becomes the last one and is done at once; the action while recorded, else null.
    CMAction* recordAction(std::unique_ptr<CMAction> action);
    // Drops the document's last recorded action from the history.
    void removeLastAction();
    // The selection goes as one undoable step; nothing when the background region leads it.
    void onEditDelete();

    // ---- Path nodes ----
    // The point of the last node context menu.
    platform::Point m_lassoNode;
    // The "Add Node" / "Delete Node" menu at the point, with localized titles or as they are.
    void popUpNodeMenu(const platform::Point& point, bool localized);
    // A node before (or the node at) m_lassoNode on every selected path, last first.
    void addNode();
    void deleteNode();

    // ---- Zoom ----
    double mZoomScale() const override { return m_zoomScale; }
    void DoZoomFitToScreen(float unused);
    void DoZoomFitToScreenForSize(const platform::Size& size);
    void zoomInToPoint();
    void zoomOutFromPoint();
    void zoomToActualSizeFromPoint();
    // Shows the photo at the zoom (the benchmarks and the screen checks take zooms between the
    // steps).
    void setZoomScale(double zoom) { applyZoom(zoom); }
    int dashCount() const { return m_count; }

    // ---- Outline ----
    // Starts the 0.2 s outline timer (the selection tools do).
    void startOutlineTimer();
    void clearSelection();
    bool outlineRunning() const { return m_valid; }
    void onTimer();
    void onToolsShowHideSelection();
    long selShift() const { return m_SelShift; }
    // The outline timer stops (a selection tool's press) and its dashes start again.
    void stopOutlineTimer();
    void resetOutlinePhase();

    // ---- Cursor and hand mode ----
    void setCursorNamed(const QString& name);
    QString cursorName() const { return m_cursorName; }
    bool isKeyHand() const { return m_isKeyHand; }

    // ---- Event routing (view coordinates) ----
    void onLButtonDown(const ToolEvent& event, const platform::Point& point);
    void onRButtonDown(const ToolEvent& event, const platform::Point& point);
    void onLButtonUp(const ToolEvent& event, const platform::Point& point);
    CDrawTool* activeTool() const;

    // ---- Display image (the clone stamp) ----
    // The rectangle (photo pixels) of the document's display image changed: the zoomed picture
    // takes it over and only that area is drawn again.
    void displayImageChanged(const platform::Rect& rect);
    // Marks the rectangle (photo pixels) for redrawing.
    void invalidateViewRect(const platform::Rect& rect);

    // The view point of a widget position.
    platform::Point toViewPoint(const QPointF& position) const;
    // The widget rectangle of a view rectangle.
    QRect toWidgetRect(const platform::Rect& rect) const;

signals:
    // The view's undo state may have changed.
    void undoStateChanged();
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void applyZoom(double zoom);
    void rebuildPicture();
    // The marching ants over the exposed part of the view.
    void drawOutline(QPainter& painter, const QRect& exposed);
    QRect outlineArea() const;
    ToolEvent toolEventOf(const QInputEvent& event, int clickCount) const;
    // The walk over the paths at a press: a node under the point hands its path to the pen.
    // True when a path was taken.
    bool walkPathNodes(const platform::Point& point, bool rightButton);

    CEnhancementApp& m_app;
    QUBMacEnhancementDrawWindowController* m_controller = nullptr;
    QUBMacEnhancementDocument* m_document = nullptr;
    CenteringClipView* m_clip = nullptr;
    std::vector<CDrawObj*> m_selection;
    double m_zoomScale = 1.0;
    CMAction* m_lastAction = nullptr;
    std::unique_ptr<CMAction> m_pendingAction;
    QTimer m_timer;
    bool m_valid = false;
    bool m_isKeyHand = false;
    QPoint m_startPt;
    QPoint m_startOrigin;
    long m_SelCount = 0;
    long m_SelShift = 0;
    int m_count = 4;
    QString m_cursorName;
    // The photo at the current zoom, so a repaint only copies pixels.
    QImage m_picture;
    bool m_pictureStale = true;
    // The outline's runs and pixels of the last repaint.
    std::vector<DashRun> m_outlineRuns;
    OutlineOverlay m_outlineOverlay;
};

} // namespace enhancement
