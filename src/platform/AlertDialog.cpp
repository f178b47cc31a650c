// The alert dialog of the programs with a user interface: QMessageBox with the Mac's button
// semantics, the presenter of platform::Alert wherever the platform's widget library is linked.
#include "platform/Alert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <vector>

namespace platform {
namespace {

QMessageBox::Icon iconOf(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Informational: return QMessageBox::Information;
    case AlertStyle::Critical: return QMessageBox::Critical;
    case AlertStyle::Question: return QMessageBox::Question;
    case AlertStyle::Warning: break;
    }
    return QMessageBox::Warning;
}

// Mac button semantics mapped onto Qt roles: a "Cancel" button is the one Escape presses; without
// one the alternate button is.
int showMessageBox(const AlertRecord& record)
{
    QMessageBox box;
    // An alert that belongs to a window is that window's dialog; others get one as they show.
    if (const auto* owner = qobject_cast<const QWidget*>(record.request.owner.data());
        owner && owner->window()->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    box.setIcon(iconOf(record.request.style));
    box.setWindowTitle(record.title);
    // Texts may carry file names and servers' messages: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(record.text.isEmpty() ? record.title : record.text);

    const bool hasCancel = record.request.alternateButtonKey == u"Cancel"
        || record.request.otherButtonKey == u"Cancel";
    struct Choice {
        QPushButton* button;
        int answer;
    };
    std::vector<Choice> choices;
    QPushButton* escape = nullptr;
    const auto add = [&](const QString& key, const QString& text, QMessageBox::ButtonRole role,
                         int answer) {
        if (key.isEmpty())
            return;
        if (key == u"Cancel")
            role = QMessageBox::RejectRole;
        QPushButton* button = box.addButton(text, role);
        choices.push_back({button, answer});
        if (role == QMessageBox::RejectRole)
            escape = button;
    };
    add(record.request.defaultButtonKey, record.defaultButton, QMessageBox::AcceptRole,
        Alert::DefaultReturn);
    add(record.request.alternateButtonKey, record.alternateButton,
        hasCancel ? QMessageBox::DestructiveRole : QMessageBox::RejectRole, Alert::AlternateReturn);
    add(record.request.otherButtonKey, record.otherButton, QMessageBox::ActionRole,
        Alert::OtherReturn);
    if (!choices.empty())
        box.setDefaultButton(choices.front().button);
    if (!escape && choices.size() == 1)
        escape = choices.front().button;
    box.setEscapeButton(escape);

    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const Choice& choice : choices) {
        if (choice.button == clicked)
            return choice.answer;
    }
    for (const Choice& choice : choices) {
        if (choice.button == escape)
            return choice.answer;
    }
    return Alert::DefaultReturn;
}

int present(const AlertRecord& record)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Alert::answerWithoutInterface(record);
    return showMessageBox(record);
}

[[maybe_unused]] const Alert::Presenter installed = Alert::setPresenter(&present);

} // namespace
} // namespace platform

// Named by the platform library's link options, so that every program linking it also links this
// file (and its presenter) although nothing calls into it.
extern "C" void jorv_platform_alert_dialog();
extern "C" void jorv_platform_alert_dialog()
{}
