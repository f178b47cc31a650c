// The picture button of the new-album dialog's chooser. In format mode it shows its mouse-over
// picture and asks for the format's description while the pointer is over it, and its chosen
// picture while pressed. In cover-type mode a press makes it the chosen one of its siblings: it
// keeps its chosen picture, the mouse-over picture no longer replaces it, and every sibling goes
// back to its normal picture.
#pragma once

#include <QPixmap>
#include <QPushButton>

class QUBSelectFormatButton : public QPushButton {
    Q_OBJECT
public:
    // The picture the button shows.
    enum class Face { Normal, MouseOver, Selected };

    explicit QUBSelectFormatButton(QWidget* parent = nullptr);

    // No border, no focus ring, the dialog's grey behind the picture; not chosen.
    void initializeButton();
    // True: format mode; false: cover-type mode.
    void setbFlagFormatSelected(bool formatMode) { m_bFlagFormatSelected = formatMode; }
    bool bFlagFormatSelected() const { return m_bFlagFormatSelected; }
    // Loads the normal, mouse-over and chosen pictures; a file that cannot be read leaves that
    // picture empty (the button still works) and shows the normal picture.
    void initializeButtonImages(const QString& normal, const QString& mouseOver,
                                const QString& selected);
    void setFormatDesc(const QString& description) { m_strFormatDesc = description; }
    const QString& formatDesc() const { return m_strFormatDesc; }
    // Asks the dialog to show the description under the formats (textFieldRequested), or the
    // empty text once after the pointer left.
    void setTextField();
    // Not chosen any more, the normal picture shown.
    void resetImage();

    // The number that identifies the button among its siblings.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // Cover-type mode: the button is the chosen one.
    bool bFlagMouseDown() const { return m_bFlagMouseDown; }
    Face face() const { return m_face; }

signals:
    // The text the dialog shows under the formats (setTextField:).
    void textFieldRequested(const QString& text);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The picture fills the button at every size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFace(Face face);

    QPixmap m_btnImageMouseExit;
    QPixmap m_btnImageMouseOver;
    QPixmap m_btnImageSelected;
    Face m_face = Face::Normal;
    int m_tag = -1;
    bool m_bFlagMouseDown = false;
    bool m_bFlagFormatSelected = true;
    bool m_bFlagSetTextFieldEmpty = false;
    QString m_strFormatDesc;
};
