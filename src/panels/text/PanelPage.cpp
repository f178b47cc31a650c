/*
 * Finds the page a panel command works on and changes its objects as one undo step. A command can
 * call currentPage, check the view, take a copy of the selection and hand both to editStep, which
 * counts the matching objects, opens the step with that count and then records an edit action for
 * each. The other functions serve the panels' display: selecting objects again, colour
 * preferences, fill titles and swatches.
 */
#include "panels/text/PanelPage.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/CMAction.h"
#include "UndoManager/UndoActionIds.h"
#include "effects/PageServices.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/PageObjectServices.h"

#include "platform/Strings.h"

#include <QAbstractButton>
#include <QVariant>

namespace textpanels {

undo::PaintObjList PanelPage::selection() const
{
    return view != nullptr ? view->selection() : undo::PaintObjList{};
}

PanelPage currentPage()
{
    // The dynamic_cast also gives null when the draw view is null or is no IUndoPageView, so
    // hasView is the one test a caller needs before using the view.
    PanelPage page;
    page.document = PageServices::currentDocument();
    if (page.document != nullptr)
        page.view = dynamic_cast<IUndoPageView*>(page.document->drawView());
    return page;
}

bool isShapeOrLine(const CPaintObj& object)
{
    return object.isShape() || object.isLineObject();
}

QString localized(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

int editStep(IUndoPageView& view, const undo::PaintObjList& objects,
             const std::function<bool(const CPaintObj&)>& takes,
             const std::function<void(CPaintObj&)>& change)
{
    // takes is asked about an object here and again in the second loop. It must answer the same
    // both times, even after earlier objects were changed, or the announced count and the recorded
    // actions differ.
    int count = 0;
    for (const undo::PaintObjPtr& object : objects) {
        if (object && takes(*object))
            ++count;
    }
    // The step is announced with the number of actions it really holds, so one undo takes back
    // exactly these.
    CMAction::beginStep(&view, count);
    for (const undo::PaintObjPtr& object : objects) {
        if (!object || !takes(*object))
            continue;
        // Built before the change, so that the action can hold the old state. setLastAction gets
        // the raw pointer while the unique_ptr still owns the action; after the move into record,
        // get() would return null.
        auto action = std::make_unique<CEditAction>(&view, undo::actionids::kEdit, object);
        view.setLastAction(action.get());
        change(*object);
        CMAction::record(std::move(action));
    }
    return count;
}

void reselect(const undo::PaintObjList& objects, const std::function<bool(const CPaintObj&)>& takes)
{
    for (const undo::PaintObjPtr& object : objects) {
        if (object && (!takes || takes(*object)))
            object->Select();
    }
}

std::optional<platform::Color> colorPreference(const QString& key)
{
    return pageobjects::services::preferenceColor(key);
}

void setColorPreference(const QString& key, const platform::Color& color)
{
    // Kept as the colour itself: a QColor would round its components to 16 bits.
    pageobjects::services::setPreference(key, QVariant::fromValue(color));
}

void setFillTitle(QAbstractButton& button, const QString& title)
{
    button.setProperty("title", title);
    button.setText(platform::Strings::localized(title));
}

QString fillTitle(const QAbstractButton& button)
{
    return button.property("title").toString();
}

QString titleOfBrush(int brushType)
{
    switch (brushType) {
    case 1: return QStringLiteral("Fill_BG1");
    case 2: return QStringLiteral("Fill_Texture1");
    case 3:
    case 4: return QStringLiteral("Fill_Gradient1");
    default: return {};
    }
}

QString titleOfFillType(int fillType)
{
    switch (fillType) {
    case 0: return titleOfBrush(1);
    case 1: return titleOfBrush(4);
    case 2: return titleOfBrush(2);
    default: return {};
    }
}

QPixmap swatch(const QSize& size, const platform::Color& color)
{
    QPixmap pixmap(size.isEmpty() ? QSize(1, 1) : size);
    platform::Color opaque = color;
    // Set on a copy, so the caller's colour keeps its alpha.
    opaque.alpha = 1.0f;
    pixmap.fill(opaque.toQColor());
    return pixmap;
}

} // namespace textpanels
