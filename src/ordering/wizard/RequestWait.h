// The wizard's wait for the order server: the navigation and the wizard's steps disabled while a
// request runs, as they were afterwards.
#pragma once

#include "export/order/IOrderingDialog.h"

#include <QWidget>

#include <vector>

namespace ordering {

// Saves the navigation's state and disables Next, Back and the wizard's steps while a request
// waits; Cancel stays as it was. Everything comes back as it was, so an empty reply leaves the
// step as the user had it.
class RequestWait {
public:
    RequestWait(IOrderingDialog& dialog, const std::vector<QWidget*>& steps)
        : m_dialog(dialog)
        , m_next(dialog.buttonEnabled(IOrderingDialog::Button::Next))
        , m_back(dialog.buttonEnabled(IOrderingDialog::Button::Back))
    {
        dialog.setButtonEnabled(IOrderingDialog::Button::Next, false);
        dialog.setButtonEnabled(IOrderingDialog::Button::Back, false);
        for (QWidget* step : steps)
            if (step->isEnabled()) {
                step->setEnabled(false);
                m_disabled.push_back(step);
            }
    }
    ~RequestWait()
    {
        for (QWidget* step : m_disabled)
            step->setEnabled(true);
        m_dialog.setButtonEnabled(IOrderingDialog::Button::Next, m_next);
        m_dialog.setButtonEnabled(IOrderingDialog::Button::Back, m_back);
    }
    RequestWait(const RequestWait&) = delete;
    RequestWait& operator=(const RequestWait&) = delete;

private:
    IOrderingDialog& m_dialog;
    bool m_next;
    bool m_back;
    std::vector<QWidget*> m_disabled;
};

} // namespace ordering
