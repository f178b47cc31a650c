// The designer's main menu: its items by action name, their states recomputed from the
// controller's validation when a menu opens and before a shortcut fires.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
#include <QMenu>
#include <QMenuBar>
class QUBController;

class CDesignerMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar; whoever shows it (the backdrop window) takes it over.
    explicit CDesignerMenu(QUBController& controller);
    ~CDesignerMenu() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* editMenu() const { return m_editMenu; }
    // The item of an action ("onZoomIn:"), or null.
    QAction* action(const QString& selector) const;
    const std::vector<QPointer<QAction>>& actions() const { return m_actions; }
    // Sets every item's enabled state and check mark from the controller.
    void updateStates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        const char* title;
        const char* selector;
        const char* shortcut;
        bool checkable;
    };
    QMenu* addMenu(const char* title, std::initializer_list<Item> items);
    void updateState(QAction& action);

    QUBController& m_controller;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QMenu> m_editMenu;
    std::vector<QPointer<QAction>> m_actions;
};
