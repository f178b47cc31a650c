// The page the shapes box and the text dialogs work on, found anew for every command: the current
// document, its page view and the view's selection; and the undo step their commands make.
#pragma once

#include "UndoManager/IUndoPageView.h"

#include "platform/Color.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class IPageDocument;
class QAbstractButton;

namespace textpanels {

struct PanelPage {
    // Null without a current document.
    IPageDocument* document = nullptr;
    // Null without a document or without a page view.
    IUndoPageView* view = nullptr;

    bool hasView() const { return view != nullptr; }
    // A copy of the view's selection (empty without a view), so changes made while walking it
    // leave the walk alone.
    undo::PaintObjList selection() const;
};

PanelPage currentPage();

// A shape or a line: what the shapes box changes.
bool isShapeOrLine(const CPaintObj& object);
// The localized text of the key.
QString localized(const char* key);

// One undo step of edit actions (33021): every object of the list that takes accepts gets, in
// list order, an edit action that keeps it as it was, the change, and the action done. The step
// counts exactly the actions made (no step when none was made); the answer is that count.
int editStep(IUndoPageView& view, const undo::PaintObjList& objects,
             const std::function<bool(const CPaintObj&)>& takes,
             const std::function<void(CPaintObj&)>& change);

// Sends Select to every object of the list that takes accepts (all without one): the panels show
// it again.
void reselect(const undo::PaintObjList& objects,
              const std::function<bool(const CPaintObj&)>& takes = {});

// The colour stored in the settings dictionary under key, or none.
std::optional<platform::Color> colorPreference(const QString& key);
void setColorPreference(const QString& key, const platform::Color& color);

// The fill button's title, which names its picture strip ("Fill_BG1", "Fill_Gradient1",
// "Fill_Texture1"): kept as the button's "title" property, shown as its localized text.
void setFillTitle(QAbstractButton& button, const QString& title);
QString fillTitle(const QAbstractButton& button);
// The title for a fill dialog's brush type (1 solid, 2 texture, 3 and 4 gradient) or for an
// object's fill type (0 solid, 1 gradient, 2 texture); empty for other codes.
QString titleOfBrush(int brushType);
QString titleOfFillType(int fillType);

// A swatch of the colour at full opacity, of the size, for a colour button.
QPixmap swatch(const QSize& size, const platform::Color& color);

} // namespace textpanels
