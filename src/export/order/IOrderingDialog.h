// The order and export dialog as the online ordering wizard's frame: the window its steps are
// shown in, the title, the navigation buttons and the close. QUBMacDlgExportController implements
// it; what the wizard asks of the dialog's local side is IOrderExportSide, what both work on is
// OrderContext. Every call is made on the GUI thread, inside the dialog's modal run.
#pragma once

class QString;
class QWidget;

class IOrderingDialog {
public:
    enum class Button { Next, Back, Cancel };

    virtual ~IOrderingDialog() = default;

    // ---- Steps: exactly one step view of the window is visible at a time ----
    // Takes a step view of the wizard into the window, hidden; the window then owns it.
    virtual void addStep(QWidget* step) = 0;
    // Makes the step, one of the wizard's or of the dialog's own, the one visible step; the
    // wizard hears of it (IOrderingWizard::stepShown).
    virtual void showStep(QWidget* step) = 0;
    // The dialog's own steps the wizard leaves from and returns to: the order transfer (the first
    // step, m_pPageVerificationView) and the disc step (m_pCdDvdView).
    virtual QWidget* firstStep() const = 0;
    virtual QWidget* discStep() const = 0;
    // Takes a widget of the wizard that is no step (the communication progress bar with its
    // text) into the window's button row, left of the buttons; the window then owns it.
    virtual void addStatusArea(QWidget* area) = 0;
    // The window's own steps are drawn at once (the requests that follow block the event loop).
    virtual void redraw() = 0;

    // ---- Title ----
    // The localized text of the title key of the step entered.
    virtual void setWindowTitle(const QString& title) = 0;

    // ---- Buttons ----
    // m_blNextBtnClicked: the last press was Next (true) or Back (false).
    virtual bool nextButtonClicked() const = 0;
    // Next, Back and Cancel together (setEnableControl:), or one of them.
    virtual void setNavigationEnabled(bool enabled) = 0;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    virtual bool buttonEnabled(Button button) const = 0;
    // The Cancel button shown or hidden.
    virtual void setCancelShown(bool shown) = 0;
    // The buttons of a final step: Next, Back, Cancel and the export's start and stop hidden, OK
    // (which closes the window) shown, the viewer button shown and enabled, or hidden and
    // disabled.
    virtual void showFinalButtons(bool viewer) = 0;

    // ---- Close ----
    // Closes the window, which ends the dialog's modal run.
    virtual void closeWindow() = 0;
};
