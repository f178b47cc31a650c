// The page request's body: a multipart form of the upload id and the page file, the file mapped
// into memory and streamed between the form's text parts through one sequential device, never
// copied whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>

namespace ordering {

class PageForm {
public:
    // The form's fixed boundary (28 decimal figures), written without quotes in the header.
    static constexpr const char* kBoundary = "0455152039979408096967944958";
    static QByteArray contentType();
    // The text before and after the file's bytes.
    static QByteArray header(const QString& uplid, const QString& fileName);
    static QByteArray trailer();

    // Maps the page file; null when it cannot be opened or mapped (an empty file maps to nothing
    // and is sent empty). The form's file name is the path's last component.
    static std::shared_ptr<const PageForm> map(const QString& path, const QString& uplid);

    qint64 size() const { return m_header.size() + m_fileSize + m_trailer.size(); }
    qint64 fileSize() const { return m_fileSize; }
    // The body as it lies: the header, the mapping and the trailer, valid while the form lives.
    QList<QByteArrayView> pieces() const;
    // Copies up to length bytes from offset of the whole body into data; the count copied.
    qint64 copy(qint64 offset, char* data, qint64 length) const;

    // A new device over the body, open for reading, at its start. It keeps the form alive.
    static std::unique_ptr<QIODevice> device(std::shared_ptr<const PageForm> form);

    PageForm(const PageForm&) = delete;
    PageForm& operator=(const PageForm&) = delete;

private:
    PageForm() = default;

    QByteArray m_header;
    QByteArray m_trailer;
    QFile m_file;
    const uchar* m_mapping = nullptr;
    qint64 m_fileSize = 0;
};

} // namespace ordering
