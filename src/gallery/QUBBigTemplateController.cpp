/*
 * Passes the template panel's calls on to one owned QUBTemplateController, m_view, which holds the
 * list, the mode and the file name. Beyond the forwarding, fillFolderData and selectItem also
 * bring the command buttons up to date, and the methods that use the list control directly allow
 * for it being absent.
 */
#include "gallery/QUBBigTemplateController.h"

#include "gallery/QUBTemplateController.h"

#include "thumbctrl/QUBThumbListCtrl.h"

QUBBigTemplateController::QUBBigTemplateController(std::shared_ptr<ITemplateHost> host,
                                                   std::unique_ptr<QWidget> window,
                                                   std::unique_ptr<ITemplateNameDialog> nameDialog,
                                                   QUBTemplateController& smallPanel)
    : m_view(std::make_unique<QUBTemplateController>(std::move(host), std::move(window),
                                                     std::move(nameDialog), &smallPanel))
{
}

// Defaulted here, where QUBTemplateController is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
QUBBigTemplateController::~QUBBigTemplateController() = default;

void QUBBigTemplateController::initializeDialog()
{
    m_view->initializeDialog();
}

QWidget* QUBBigTemplateController::window()
{
    return m_view->window();
}

void QUBBigTemplateController::setMode(int mode)
{
    m_view->showMode(mode);
}

int QUBBigTemplateController::mode() const
{
    return m_view->nMode();
}

void QUBBigTemplateController::setFileName(const QString& path)
{
    m_view->setFileName(path);
}

QString QUBBigTemplateController::fileName() const
{
    return m_view->fileName();
}

void QUBBigTemplateController::fillFolderData()
{
    // The buttons are updated after the refill, so that they are judged by the new list.
    m_view->fillFolderData();
    m_view->updateCommandButtons();
}

bool QUBBigTemplateController::hasSelectedItem() const
{
    // A negative index means that nothing is selected.
    return m_view->firstSelectedItem() >= 0;
}

int QUBBigTemplateController::firstSelectedItem() const
{
    return m_view->firstSelectedItem();
}

void QUBBigTemplateController::selectItem(int index)
{
    // The index may come from outside this list, so it is checked first: with 12 items 0 to 11
    // pass, while -1 and 12 change neither selection nor buttons.
    if (thumbctrl::QUBThumbListCtrl* list = m_view->thumbListControl();
        list && index >= 0 && index < list->getTotalCount()) {
        list->selectItem(index, index, true);
        m_view->updateCommandButtons();
    }
}

int QUBBigTemplateController::itemCount() const
{
    const thumbctrl::QUBThumbListCtrl* list = m_view->thumbListControl();
    // A missing list control counts as an empty list.
    return list ? list->getTotalCount() : 0;
}

void QUBBigTemplateController::perform(const QString& action)
{
    m_view->perform(action);
}

void QUBBigTemplateController::updateCommandButtons()
{
    m_view->updateCommandButtons();
}

void QUBBigTemplateController::setFlipButtonEnabled(bool enabled)
{
    m_view->setFlipButtonEnabled(enabled);
}

void QUBBigTemplateController::enableControls(bool enabled)
{
    m_view->enableControls(enabled);
}

void QUBBigTemplateController::documentClosed()
{
    m_view->documentClosed(true);
}

void QUBBigTemplateController::setItemGreyBorder(int index)
{
    m_view->setItemGreyBorder(false, index);
}

bool QUBBigTemplateController::isDragSource(const QObject* source) const
{
    return m_view->isDragSource(source);
}
