// The picture button of the new-album dialog's chooser.
#include "albumsetup/QUBSelectFormatButton.h"

#include <QPalette>

namespace {

// The dialog's background, device grey 0.74.
const QColor kBackground = QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f);

} // namespace

QUBSelectFormatButton::QUBSelectFormatButton(QWidget* parent)
    : QPushButton(parent)
{
}

void QUBSelectFormatButton::initializeButton()
{
    m_bFlagMouseDown = false;
    m_bFlagSetTextFieldEmpty = false;
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Button, kBackground);
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
}

void QUBSelectFormatButton::initializeButtonImages(const QString& normal, const QString& mouseOver,
                                                   const QString& selected)
{
    m_btnImageMouseExit = QPixmap(normal);
    m_btnImageMouseOver = QPixmap(mouseOver);
    m_btnImageSelected = QPixmap(selected);
    // The icon keeps its own copy of a pixmap, so newly loaded pictures appear only once a face is
    // shown again.
    showFace(Face::Normal);
}

// Sends the stored description, unless leaveEvent has just raised m_bFlagSetTextFieldEmpty: then
// it sends an empty string and lowers the flag, so the next call sends the description again.
void QUBSelectFormatButton::setTextField()
{
    if (m_bFlagSetTextFieldEmpty) {
        m_bFlagSetTextFieldEmpty = false;
        emit textFieldRequested(QString());
        return;
    }
    emit textFieldRequested(m_strFormatDesc);
}

void QUBSelectFormatButton::resetImage()
{
    m_bFlagMouseDown = false;
    showFace(Face::Normal);
}

void QUBSelectFormatButton::showFace(Face face)
{
    // Changes the picture alone; m_bFlagMouseDown stays as it was, so callers that alter the
    // choice set it themselves.
    m_face = face;
    const QPixmap& picture = face == Face::Selected ? m_btnImageSelected
        : face == Face::MouseOver                   ? m_btnImageMouseOver
                                                    : m_btnImageMouseExit;
    setIcon(QIcon(picture));
    setIconSize(size());
}

void QUBSelectFormatButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // m_bFlagFormatSelected tells the mode, not the choice; in the other mode m_bFlagMouseDown
    // outlives the press and marks the chosen button.
    if (m_bFlagFormatSelected) {
        showFace(Face::MouseOver);
        setTextField();
    } else if (!m_bFlagMouseDown) {
        showFace(Face::MouseOver);
    }
}

void QUBSelectFormatButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_bFlagFormatSelected) {
        showFace(Face::Normal);
        m_bFlagSetTextFieldEmpty = true;
        setTextField();
    } else if (!m_bFlagMouseDown) {
        showFace(Face::Normal);
    }
}

void QUBSelectFormatButton::mousePressEvent(QMouseEvent* event)
{
    if (m_bFlagFormatSelected) {
        showFace(Face::Selected);
    } else {
        m_bFlagMouseDown = true;
        if (QWidget* parent = parentWidget()) {
            // The search also returns this button, which gets its chosen picture through its own
            // tag. Tags must differ among siblings: one sharing this tag would show the chosen
            // picture too and skip resetImage.
            for (auto* sibling :
                 parent->findChildren<QUBSelectFormatButton*>(Qt::FindDirectChildrenOnly)) {
                if (sibling->tag() == m_tag)
                    sibling->showFace(Face::Selected);
                else
                    sibling->resetImage();
            }
        } else {
            showFace(Face::Selected);
        }
    }
    // The base class runs last, so slots on pressed() already see the new faces and flags.
    QPushButton::mousePressEvent(event);
}

void QUBSelectFormatButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // showFace sizes the icon only when a face is shown, so a resize has to do it too.
    setIconSize(size());
}
