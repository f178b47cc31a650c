// The small modal panels of the file commands (find, rename, new folder): one text field, an
// optional check box, OK and Cancel. The controller decides whether OK closes the panel.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace viewer {

class FilePanel : public QDialog {
    Q_OBJECT
public:
    // prompt and the check box's text are localized keys; no check box when checkKey is empty.
    FilePanel(const QString& objectName, const QString& promptKey, const QString& checkKey,
              QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QCheckBox* checkBox() const { return m_check; }
    // Placed as the file commands place their panels: centred on the main screen's visible size
    // (its origin not added).
    void place();
    // Ends the modal run; the focus leaving a closed panel ends nothing more.
    void done(int result) override;

signals:
    // OK or Return was pressed; the controller closes the panel with accept() when it may.
    void okPressed();

protected:
    // A panel's modal run ends when it loses key status.
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QCheckBox* m_check = nullptr;
    bool m_hadFocus = false;
};

} // namespace viewer
