// A menu item that carries the file it opens: the entries of the "Open Recent" menu.
#pragma once

#include <QAction>
#include <QUrl>

namespace editor {

class CUrlMenuItem : public QAction {
public:
    CUrlMenuItem(const QString& title, const QUrl& url, QObject* parent = nullptr)
        : QAction(title, parent)
        , m_pURL(url)
    {
    }

    QUrl url() const { return m_pURL; }

private:
    QUrl m_pURL;
};

} // namespace editor
