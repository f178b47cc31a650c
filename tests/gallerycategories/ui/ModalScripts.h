// Answers the modal windows of the category lists as a user would: the shared open panel with a
// folder (or Cancel), the new-category dialog step by step (each step edits the fields and
// presses a button; a step that leaves the dialog open is followed by the next), and the list's
// context menu (an entry chosen, or the menu dismissed). Each reacts when its window shows.
#pragma once

#include "gallery/categories/DlgNewCategoryController.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace jorv::test::categories {

class CategoryDialogScript : public QObject {
public:
    enum class Button { Ok, Cancel, CloseBox };
    using Edit = std::function<void(DlgNewCategoryController&)>;

    CategoryDialogScript() { qApp->installEventFilter(this); }
    ~CategoryDialogScript() override { qApp->removeEventFilter(this); }

    // The next open panel chooses the folder; an empty text cancels it.
    void chooseFolder(const QString& folder) { m_folders.push_back(folder); }
    // The next step of the dialog.
    void step(Button button, Edit edit = {}) { m_steps.push_back({std::move(edit), button}); }

    int panelsShown = 0;
    int dialogsShown = 0;
    // The dialog's focus widget after each step that left it open.
    std::vector<QWidget*> focusAfterStep;
    // The panel's folder when it showed.
    QStringList panelFolders;
    // The dialog was still open when the steps ran out (then cancelled).
    bool unfinished = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* panel = qobject_cast<QUB_Mac_OpenPanel*>(object)) {
                ++panelsShown;
                panelFolders << panel->directory().absolutePath();
                QTimer::singleShot(0, this, [this, p = QPointer(panel)] { answerPanel(p); });
            } else if (auto* dialog = qobject_cast<DlgNewCategoryController*>(object)) {
                ++dialogsShown;
                m_dialog = dialog;
                // A new category's run opens the panel first; its steps follow the panel.
                if (dialog->blEditFlag)
                    QTimer::singleShot(0, this, [this] { runSteps(); });
            }
        } else if (event->type() == QEvent::Hide && qobject_cast<QUB_Mac_OpenPanel*>(object)
                   && !m_inStep) {
            QTimer::singleShot(0, this, [this] { runSteps(); });
        }
        return false;
    }

private:
    struct Step {
        Edit edit;
        Button button;
    };

    void answerPanel(QPointer<QUB_Mac_OpenPanel> panel)
    {
        if (!panel || !panel->isVisible())
            return;
        const QString folder = m_folders.empty() ? QString() : m_folders.front();
        if (!m_folders.empty())
            m_folders.pop_front();
        if (folder.isEmpty()) {
            QMetaObject::invokeMethod(panel, "reject");
            return;
        }
        // As a user would: the parent folder, the folder's name typed, then Choose.
        panel->setDirectory(QFileInfo(folder).path());
        if (auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(folder).fileName());
        QMetaObject::invokeMethod(panel, "accept");
    }

    void runSteps()
    {
        if (!m_dialog || !m_dialog->isVisible() || m_inStep)
            return;
        m_inStep = true;
        while (m_dialog && m_dialog->isVisible()) {
            if (m_steps.empty()) {
                unfinished = true;
                m_dialog->onClickCancelButton();
                break;
            }
            Step next = std::move(m_steps.front());
            m_steps.pop_front();
            if (next.edit)
                next.edit(*m_dialog);
            if (next.button == Button::CloseBox)
                m_dialog->close();
            else
                QTest::mouseClick(next.button == Button::Ok ? m_dialog->m_btnOk
                                                            : m_dialog->m_btnCancel,
                                  Qt::LeftButton);
            if (m_dialog && m_dialog->isVisible())
                focusAfterStep.push_back(m_dialog->focusWidget());
        }
        m_inStep = false;
    }

    QPointer<DlgNewCategoryController> m_dialog;
    std::deque<QString> m_folders;
    std::deque<Step> m_steps;
    bool m_inStep = false;
};

// Answers the next context menus: the entry of that object name, or none (dismissed).
class MenuScript : public QObject {
public:
    MenuScript() { qApp->installEventFilter(this); }
    ~MenuScript() override { qApp->removeEventFilter(this); }

    void choose(const QString& entry) { m_entries.push_back(entry); }
    void dismiss() { m_entries.push_back(QString()); }

    int menusShown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(object)) {
                ++menusShown;
                QTimer::singleShot(0, this, [this, m = QPointer(menu)] { answer(m); });
            }
        }
        return false;
    }

private:
    void answer(QPointer<QMenu> menu)
    {
        if (!menu || !menu->isVisible())
            return;
        const QString entry = m_entries.empty() ? QString() : m_entries.front();
        if (!m_entries.empty())
            m_entries.pop_front();
        QAction* action = entry.isEmpty() ? nullptr : menu->findChild<QAction*>(entry);
        if (!action) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    std::deque<QString> m_entries;
};

} // namespace jorv::test::categories
