#include "panels/widgets/QUBLinkTextField.h"

#include <QDesktopServices>
#include <QMouseEvent>

QUBLinkTextField::QUBLinkTextField(const QString& link, QWidget* parent)
    : QLabel(link, parent)
    , m_opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    bold.setUnderline(true);
    setFont(bold);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
}

QUrl QUBLinkTextField::address() const
{
    const QString text = m_tag == 0 ? QStringLiteral("mailto:") + link() : link();
    const QUrl url(text, QUrl::StrictMode);
    // A link opens mail and web pages only, never a local file or another program's scheme.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || (scheme != QLatin1String("mailto") && scheme != QLatin1String("http")
            && scheme != QLatin1String("https")))
        return {};
    return url;
}

void QUBLinkTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    const QUrl url = address();
    // A link that is no address of those kinds opens nothing, silently.
    if (!url.isEmpty() && m_opener)
        m_opener(url);
}
