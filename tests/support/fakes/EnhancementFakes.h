// One stand-in for each service the enhancement tool declares (enhancement/modes/ModeHost.h,
// enhancement/updaters/PanelInterfaces.h, enhancement/document/DocumentView.h): the program's
// windows as the modes see them, the four panels the updaters tell, and a view that only shows a
// document at a zoom. Each answers from public fields and records the calls the tests check.
#pragma once

#include "enhancement/document/DocumentView.h"
#include "enhancement/modes/ModeHost.h"
#include "enhancement/updaters/PanelInterfaces.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace jorv::test {

// The program's windows: the palette's mode buttons ("button <kind> on|off"), the saved path
// ("saved <path>"), the save panel ("panel <proposed path>", answered with saveAs: nothing
// cancels) and
// the settings panel shown ("colour panel") go to calls; the view's cursor to cursor, the
// touch-up brush keys to steps, the undo state changes to historyChanges.
class FakeModeHost : public enhancement::ModeHost {
public:
    void updateModeButton(int kind, bool on) override
    {
        calls << QStringLiteral("button %1 %2").arg(kind).arg(on ? "on" : "off");
    }
    void showSavedPath(const QString& path) override { calls << "saved " + path; }
    std::optional<QString> runSavePanel(const QString& proposed) override
    {
        calls << "panel " + proposed;
        return saveAs;
    }
    void reArrangeWindows() override {}
    void setCursor(const QString& name) override { cursor = name; }
    void clearViewLastAction() override {}
    void stopOutline() override {}
    void bringDocumentWindowForward() override {}
    bool colourDialogShown() const override { return false; }
    void hideColourDialog() override {}
    void showColourDialog() override { calls << QStringLiteral("colour panel"); }
    void stepTouchUpBrushSize(int delta) override { steps.push_back(delta); }
    void undoStateChanged() override { ++historyChanges; }
    void swapTouchUpPanel(bool) override {}
    void showTouchUpDlg() override {}
    void showUndoRedo(bool) override {}

    QStringList calls;
    std::optional<QString> saveAs;
    QString cursor;
    std::vector<int> steps;
    int historyChanges = 0;
};

// The four panels. What the updaters and the modes check goes to one log in the order told: the
// side panel's "enter <n>", "state <button> <n>", "enabled <button> <0|1>", "convert <n>",
// "tool box <kind>", "lasso <0|1>", "clear"; the settings panel's "controls <0|1>" and "value".
// The rest is kept in fields.
class FakeSidebar : public enhancement::IEnhancementSidebar {
public:
    explicit FakeSidebar(QStringList& log)
        : calls(log)
    {
    }
    void setEnter(int enter) override { calls << QStringLiteral("enter %1").arg(enter); }
    void setButtonState(enhancement::SideButton button, int state) override
    {
        calls << QStringLiteral("state %1 %2").arg(int(button)).arg(state);
    }
    void setButtonEnabled(enhancement::SideButton button, bool enabled) override
    {
        calls << QStringLiteral("enabled %1 %2").arg(int(button)).arg(enabled);
    }
    void setEnhConvertStatus(int status) override
    {
        calls << QStringLiteral("convert %1").arg(status);
    }
    void setLassoSaveSel(int value) override { lassoSaveSel = value; }
    void setInvertStatus(int status) override { invertStatus = status; }
    void setSHSelStatus(int status) override { showHideStatus = status; }
    void setEnhSaveSel(int value) override { enhSaveSel = value; }
    void change_convert(int value) override { convert = value; }
    void clearLassoStatus() override
    {
        calls << QStringLiteral("clear");
        lassoSaveSel = invertStatus = 0;
    }
    void showToolBox(int kind) override
    {
        calls << QStringLiteral("tool box %1").arg(kind);
        toolBox = kind;
    }
    void showEnhancementSidebar() override { shown = true; }
    void hideEnhancementSidebar() override { shown = false; }
    void updateLassoCtrls(bool flag) override { calls << QStringLiteral("lasso %1").arg(flag); }
    void updateColorCorrectCtrls(bool) override {}
    void setShowProperties(bool hidden) override { propertiesHidden = hidden; }
    bool takeLoadSelection() override { return std::exchange(loadSelection, false); }

    QStringList& calls;
    int lassoSaveSel = 0;
    int invertStatus = 0;
    int showHideStatus = 0;
    int enhSaveSel = 0;
    int convert = 0;
    int toolBox = -1;
    bool shown = false;
    bool propertiesHidden = true;
    bool loadSelection = false;
};

// The palette's tolerance controls: shown with text; the field's value is `value`.
class FakeToleranceControls : public enhancement::IToleranceControls {
public:
    void showTolerance(bool isShown, const QString& shownText) override
    {
        shown = isShown;
        if (isShown)
            text = shownText;
    }
    std::optional<int> toleranceValue() const override { return value; }

    bool shown = false;
    QString text;
    std::optional<int> value;
};

class FakeColourPanel : public enhancement::IColourCorrectionPanel {
public:
    explicit FakeColourPanel(QStringList& log)
        : calls(log)
    {
    }
    void enableControls(bool enabled) override
    {
        calls << QStringLiteral("controls %1").arg(enabled);
    }
    void setValue(enhancement::CDrawObj* photo) override
    {
        calls << QStringLiteral("value");
        shownPhoto = photo;
    }
    void showDialogArea() override { dialogArea = true; }
    void hideDialogArea() override { dialogArea = false; }

    QStringList& calls;
    enhancement::CDrawObj* shownPhoto = nullptr;
    bool dialogArea = true;
};

// The brush properties the clone stamp reports, as (type, value) pairs.
class FakeTouchUpPanel : public enhancement::ITouchUpPanel {
public:
    void applyToolProperties(int type, int value) override { applied.emplace_back(type, value); }
    void drawBrushImage() override { ++previews; }

    std::vector<std::pair<int, int>> applied;
    int previews = 0;
};

// The four panels over one log, handed out as the program hands its own.
struct FakeEnhancementPanels {
    QStringList calls;
    FakeSidebar sidebar{calls};
    FakeToleranceControls tolerance;
    FakeColourPanel colour{calls};
    FakeTouchUpPanel touchUp;

    enhancement::EnhancementPanels panels() { return {sidebar, tolerance, colour, touchUp}; }
};

// A view that shows a document at a zoom and keeps a selection; it draws and records nothing.
class FakeDocumentView : public enhancement::IDocumentView {
public:
    explicit FakeDocumentView(double zoom = 1.0)
        : m_zoom(zoom)
    {
    }
    void removeSelObject(enhancement::CDrawObj*) override {}
    void removeAllSelObj() override {}
    void invalidateObject(enhancement::CDrawObj*) override {}
    void invalidateAll() override {}
    void setNeedsDisplay() override {}
    const std::vector<enhancement::CDrawObj*>& selection() const override { return m_selection; }
    double mZoomScale() const override { return m_zoom; }
    void finishLastAction() override {}
    void beginEdit(enhancement::CDrawObj*) override {}
    void endEdit() override {}
    int onBezierMessage(int, int) override { return 1; }

    double m_zoom;
    std::vector<enhancement::CDrawObj*> m_selection;
};

} // namespace jorv::test
