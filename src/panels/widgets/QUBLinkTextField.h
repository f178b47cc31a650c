// A label that works as a link: bold, blue and underlined, a pointing hand over it; a click
// released on it opens its text as an e-mail address (tag 0) or a web address (any other tag).
#pragma once

#include <QLabel>
#include <QUrl>

#include <functional>

class QUBLinkTextField : public QLabel {
    Q_OBJECT
public:
    // Opens an address in the user's mail program or browser.
    using Opener = std::function<bool(const QUrl&)>;

    explicit QUBLinkTextField(const QString& link = QString(), QWidget* parent = nullptr);

    void setLink(const QString& link) { setText(link); }
    QString link() const { return text(); }
    // 0: the link is an e-mail address; otherwise a web address.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // The opener of addresses (the desktop's by default).
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    // The address a click opens: "mailto:" and the link for tag 0, the link itself otherwise;
    // empty unless it is a mailto:, http: or https: address.
    QUrl address() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_tag = 0;
    Opener m_opener;
};
