// The page form's bytes and the device that streams them.
#include "ordering/upload/PageForm.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace ordering {

namespace {

// Reads the form from start to end; reset() starts it again, so the network layer may send the
// body once more on a fresh connection.
class PageFormDevice final : public QIODevice {
public:
    explicit PageFormDevice(std::shared_ptr<const PageForm> form)
        : m_form(std::move(form))
    {
        // Unbuffered, so QIODevice does not read ahead into a buffer of its own and m_position
        // stays in step with what the reader was given.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool reset() override
    {
        m_position = 0;
        return true;
    }
    qint64 bytesAvailable() const override
    {
        return m_form->size() - m_position + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_position >= m_form->size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // For a sequential device -1 means that no more data will come, whereas 0 would only mean
        // none at the moment.
        if (m_position >= m_form->size())
            return -1;
        const qint64 wanted = std::min(maxSize, m_form->size() - m_position);
        const qint64 copied = m_form->copy(m_position, data, wanted);
        // The form's size was fixed when it was opened, so a file that has since shrunk ends the
        // read with an error instead of passing off a short body as complete.
        if (copied != wanted) {
            setErrorString(QStringLiteral("The page file no longer holds the bytes it had."));
            return -1;
        }
        m_position += copied;
        return copied;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const PageForm> m_form;
    qint64 m_position = 0;
};

QByteArray boundary()
{
    return QByteArray(PageForm::kBoundary);
}

} // namespace

QByteArray PageForm::contentType()
{
    return "multipart/form-data; boundary=" + boundary();
}

QByteArray PageForm::header(const QString& uplid, const QString& fileName)
{
    // The second part's headers end with the blank line, so the file's bytes must follow directly;
    // the line break that closes them is the start of the trailer.
    return "--" + boundary() + "\r\n" + "Content-Disposition: form-data; name=\"uplid\"\r\n\r\n"
        + uplid.toUtf8() + "\r\n--" + boundary() + "\r\n"
        + "Content-Disposition: form-data; name=\"file\"; filename=\"" + fileName.toUtf8()
        + "\"\r\n\r\n";
}

QByteArray PageForm::trailer()
{
    return "\r\n--" + boundary() + "--\r\n";
}

std::shared_ptr<const PageForm> PageForm::open(const QString& path, const QString& uplid)
{
    std::shared_ptr<PageForm> form(new PageForm);
    form->m_header = header(uplid, QFileInfo(path).fileName());
    form->m_trailer = trailer();
    form->m_file.setFileName(path);
    // Unbuffered: the file's bytes go straight into the sender's buffer.
    if (!form->m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    // Kept for the form's lifetime: size() and the trailer's offset must agree even if the file
    // changes later. Bytes appended afterwards are not sent.
    form->m_fileSize = form->m_file.size();
    return form;
}

// Treats header, file and trailer as one run of bytes. With a header of 200 and a file of 1000,
// offset 150 and length 300 take 50 bytes from the header and 250 from the file. Reading moves the
// position of the shared m_file, so calls on one form must not overlap in time.
qint64 PageForm::copy(qint64 offset, char* data, qint64 length) const
{
    qint64 copied = 0;
    // Each piece from where the copy has reached; false when the piece could not give its bytes,
    // which ends the copy there.
    const auto piece = [&](qint64 pieceStart, qint64 pieceSize, const auto& read) {
        const qint64 from = offset + copied - pieceStart;
        // Nothing to take from this piece is no failure: the request is already filled, or it
        // starts beyond the piece, and the next one gets its turn.
        if (length <= copied || from < 0 || from >= pieceSize)
            return true;
        const qint64 count = std::min(pieceSize - from, length - copied);
        const qint64 got = read(from, data + copied, count);
        copied += std::max<qint64>(got, 0);
        return got == count;
    };
    const auto text = [](const QByteArray& bytes) {
        return [&bytes](qint64 from, char* to, qint64 count) {
            std::memcpy(to, bytes.constData() + from, std::size_t(count));
            return count;
        };
    };
    const auto file = [this](qint64 from, char* to, qint64 count) {
        return m_file.seek(from) ? m_file.read(to, count) : qint64(-1);
    };
    // The pieces must run in this order, because each continues from the count the earlier ones
    // left in `copied`.
    if (piece(0, m_header.size(), text(m_header)) && piece(m_header.size(), m_fileSize, file))
        piece(m_header.size() + m_fileSize, m_trailer.size(), text(m_trailer));
    return copied;
}

std::unique_ptr<QIODevice> PageForm::device(std::shared_ptr<const PageForm> form)
{
    // A null form, as open() returns when the file cannot be opened, gives a null device, so the
    // caller can test just the device.
    if (!form)
        return nullptr;
    return std::make_unique<PageFormDevice>(std::move(form));
}

} // namespace ordering
