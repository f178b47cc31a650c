// The texts of the program's widgets that were read with the wrong encoding (MisreadText.h):
// every menu, action, button, label, tab, popup item and window title the user reads.
#pragma once

#include "MisreadText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace jorv::test {

// Every text of the program's widgets that looks misread, each with the object it was found on.
inline QStringList misreadTexts()
{
    QStringList found;
    const auto check = [&found](const QString& text, const QObject* where) {
        if (looksMisread(text))
            found << where->metaObject()->className() + QStringLiteral(" ") + where->objectName()
                    + QStringLiteral(": ") + text;
    };
    for (QWidget* widget : QApplication::allWidgets()) {
        check(widget->windowTitle(), widget);
        check(widget->toolTip(), widget);
        for (QAction* action : widget->actions()) {
            check(action->text(), action);
            check(action->toolTip(), action);
        }
        if (const auto* menu = qobject_cast<QMenu*>(widget))
            check(menu->title(), menu);
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            check(button->text(), button);
        if (const auto* label = qobject_cast<QLabel*>(widget))
            check(label->text(), label);
        if (const auto* popup = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < popup->count(); ++i)
                check(popup->itemText(i), popup);
        }
        if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->tabText(i), tabs);
        }
    }
    return found;
}

} // namespace jorv::test
