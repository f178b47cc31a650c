// The adapters between the gallery's child-box calls and the panels' own members. Each panel is
// made as a child of the gallery's window (which owns it); the adapter only points at it, so it
// outlives nothing.
#include "app/controller/GalleryChildPanels.h"

#include "gallery/GalleryServices.h"
#include "pageobjects/CPaintText.h"
#include "panels/effects/QUBColorBalanceBoxController.h"
#include "panels/text/QUBDlgText.h"
#include "panels/text/QUBShapesBoxController.h"
#include "panels/text/XOLMultiLineTextController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/XOLTextView.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <type_traits>

namespace app {
namespace {

// One template serves four panels of unrelated classes: calls they share are forwarded, spelling
// differences are settled at compile time, and calls that suit only one kind default to doing
// nothing, so that a caller can make them on any child.
template <class Panel>
class ChildPanel : public IGalleryChildPanel {
public:
    // The window must not be null: the adapter has no destructor that deletes the panel, so a
    // panel made without a parent would have no owner.
    explicit ChildPanel(QWidget* window)
        : m_panel(new Panel(window))
    {
    }
    // Null once the window has destroyed the panel.
    QWidget* widget() override { return m_panel; }
    // The text tool dialog shows single-line texts only; the multi-line dialog names its enabling
    // EnableControls.
    void setValue(CPaintObj* object) override
    {
        // The QPointer clears itself when the window deletes the panel, so a call that comes after
        // that is dropped instead of reaching a dead object.
        if (!m_panel)
            return;
        // The branch not taken is discarded for each Panel, so QUBDlgText's setValue need not
        // accept a plain CPaintObj.
        if constexpr (std::is_same_v<Panel, QUBDlgText>) {
            // The cast gives null for a null object as well as for one of another kind; either way
            // the dialog keeps what it showed before.
            if (auto* text = dynamic_cast<const CPaintText*>(object))
                m_panel->setValue(text);
        } else {
            // Nothing is filtered here: a null object is passed on to the panel.
            m_panel->setValue(object);
        }
    }
    void enableControls(bool enabled) override
    {
        if (!m_panel)
            return;
        // A plain if would not compile, as both spellings would then have to exist in every Panel.
        if constexpr (std::is_same_v<Panel, XOLMultiLineTextController>)
            m_panel->EnableControls(enabled);
        else
            m_panel->enableControls(enabled);
    }
    void setInitialValues() override
    {
        if (m_panel)
            m_panel->setInitialValues();
    }
    void setControls(bool enabled) override
    {
        if (m_panel)
            m_panel->setControls(enabled);
    }
    // The shapes box's and the text dialogs' own members: nothing, unless the kind below has them.
    void fillColorForShape(bool) override {}
    int toolButtonState(const QString&) const override { return 0; }
    void uncheckAllTools() override {}
    void setToolButtonOn(int) override {}
    void setArrowButtonOn() override {}
    void disableTextButtons() override {}
    void clearText() override {}
    void focusTextEntry() override {}

protected:
    QPointer<Panel> m_panel;
};

// Tools are reached in two ways, by draw shape number and by outlet name; both lookups answer null
// for a panel that is gone, so their callers test only the button.
class ShapesBoxChild : public ChildPanel<QUBShapesBoxController> {
public:
    using ChildPanel::ChildPanel;
    void fillColorForShape(bool enabled) override
    {
        if (m_panel)
            m_panel->fillColorForShape(enabled);
    }
    int toolButtonState(const QString& outlet) const override
    {
        const QUBuBitmapButton* button = toolByOutlet(outlet);
        // An unknown outlet name gives 0, the same answer as a button whose state is 0.
        return button ? button->state() : 0;
    }
    void uncheckAllTools() override
    {
        if (m_panel)
            m_panel->setCheck(0);
    }
    // Draw shapes 1 rectangle, 2 rounded rectangle, 3 ellipse, 4 line: the tool's button enabled,
    // of the radio kind and on.
    void setToolButtonOn(int drawShape) override
    {
        // For example, 2 finds otlRoundRect, while 0 or 5 finds no button and changes nothing.
        if (QUBuBitmapButton* button = toolOfShape(drawShape)) {
            button->setEnabled(true);
            button->setButtonType(QUBuBitmapButton::RadioButton);
            button->setState(1);
        }
    }
    // The arrow has no draw shape number, so setToolButtonOn cannot reach it. Only its state is
    // set; its enabled flag and button type stay as they are.
    void setArrowButtonOn() override
    {
        if (m_panel)
            m_panel->otlArrow()->setState(1);
    }

private:
    QUBuBitmapButton* toolOfShape(int drawShape) const
    {
        if (!m_panel)
            return nullptr;
        switch (drawShape) {
        case 1: return m_panel->otlRectButton();
        case 2: return m_panel->otlRoundRect();
        case 3: return m_panel->otlCircleButton();
        case 4: return m_panel->otlLineButton();
        default: return nullptr;
        }
    }
    // Names must match exactly, case included. Note that otlRoundRect, unlike the other shapes,
    // has no "Button" ending.
    QUBuBitmapButton* toolByOutlet(const QString& outlet) const
    {
        if (!m_panel)
            return nullptr;
        if (outlet == QLatin1String("otlArrow"))
            return m_panel->otlArrow();
        if (outlet == QLatin1String("otlRectButton"))
            return m_panel->otlRectButton();
        if (outlet == QLatin1String("otlRoundRect"))
            return m_panel->otlRoundRect();
        if (outlet == QLatin1String("otlCircleButton"))
            return m_panel->otlCircleButton();
        if (outlet == QLatin1String("otlLineButton"))
            return m_panel->otlLineButton();
        return nullptr;
    }
};

class TextDialogChild : public ChildPanel<QUBDlgText> {
public:
    using ChildPanel::ChildPanel;
    // The entry field is left alone, so text can still be typed while these three are off.
    void disableTextButtons() override
    {
        if (!m_panel)
            return;
        m_panel->otlNewText->setEnabled(false);
        m_panel->otlApplyText->setEnabled(false);
        m_panel->otlFillColor->setEnabled(false);
    }
    void focusTextEntry() override
    {
        // Qt gives the field the keyboard only when its window is active; otherwise the focus
        // waits until the window becomes so.
        if (m_panel)
            m_panel->otlEditText()->setFocus();
    }
};

class MultiLineTextChild : public ChildPanel<XOLMultiLineTextController> {
public:
    using ChildPanel::ChildPanel;
    void clearText() override
    {
        if (m_panel)
            m_panel->clearText();
    }
    void focusTextEntry() override
    {
        if (m_panel)
            m_panel->otlMultiLineTextView()->setFocus();
    }
};

} // namespace

// The plain template is enough here: the shape and text calls keep their empty defaults.
std::unique_ptr<IGalleryChildPanel> makeColorBalanceChild(QWidget* window)
{
    return std::make_unique<ChildPanel<QUBColorBalanceBoxController>>(window);
}

// The caller owns just the adapter: dropping it leaves the panel alive in its window.
std::unique_ptr<IGalleryChildPanel> makeShapesBoxChild(QWidget* window)
{
    return std::make_unique<ShapesBoxChild>(window);
}

std::unique_ptr<IGalleryChildPanel> makeTextDialogChild(QWidget* window)
{
    return std::make_unique<TextDialogChild>(window);
}

std::unique_ptr<IGalleryChildPanel> makeMultiLineTextChild(QWidget* window)
{
    return std::make_unique<MultiLineTextChild>(window);
}

} // namespace app
