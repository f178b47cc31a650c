// The edit field of the text tool dialog: a plain text view whose released Return key applies
// the text.
#pragma once

#include <QTextEdit>

class XOLTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit XOLTextView(QWidget* parent = nullptr);

    // A copy of the text.
    QString string() const { return toPlainText(); }
    void setString(const QString& text) { setPlainText(text); }

signals:
    // Return was released (applyText: to the dialog).
    void applyText(XOLTextView* view);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
