// The page request's body: a multipart form of the upload id and the page file, the file read in
// steps between the form's text parts through one sequential device, never held whole. (Read, not
// mapped: copying from a mapping of the page cache costs some 8 ms a page more, and a page file
// cut short while it is sent would end the program instead of the request.)
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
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

    // Opens the page file; null when it cannot be opened (an empty file is sent empty). The form's
    // file name is the path's last component.
    static std::shared_ptr<const PageForm> open(const QString& path, const QString& uplid);

    qint64 size() const { return m_header.size() + m_fileSize + m_trailer.size(); }
    qint64 fileSize() const { return m_fileSize; }
    // Copies up to length bytes from offset of the whole body into data; the count copied, fewer
    // than asked only at the body's end or when the file no longer holds the bytes it had.
    qint64 copy(qint64 offset, char* data, qint64 length) const;

    // A new device over the body, open for reading, at its start. It keeps the form alive; a
    // read the file cannot fill fails.
    static std::unique_ptr<QIODevice> device(std::shared_ptr<const PageForm> form);

    PageForm(const PageForm&) = delete;
    PageForm& operator=(const PageForm&) = delete;

private:
    PageForm() = default;

    QByteArray m_header;
    QByteArray m_trailer;
    // Read at the places copy() asks for, on the one thread that sends the form.
    mutable QFile m_file;
    qint64 m_fileSize = 0;
};

} // namespace ordering
