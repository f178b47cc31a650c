// The page request's body: the form's exact bytes around the page file, read through the device
// in pieces of any size and again after a reset, a page cut short failing the read, and the
// declared file names it may carry.
#include "ordering/requests/OrderDeclaration.h"
#include "ordering/upload/PageForm.h"

#include "QStringPrinter.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ordering::PageForm;

// Every byte value, line ends and the boundary's text inside a page, though never the delimiter.
QByteArray pageBytes(int size)
{
    QByteArray seed("0455152039979408096967944958\r\n--\r\n");
    for (int b = 0; b < 256; ++b)
        seed.append(char(b));
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += seed;
    return bytes.left(size);
}

QByteArray readAllIn(QIODevice& device, qint64 piece)
{
    QByteArray all;
    QByteArray buffer(int(piece), '\0');
    for (;;) {
        const qint64 got = device.read(buffer.data(), piece);
        if (got < 0)
            break;
        all.append(buffer.constData(), int(got));
        if (got == 0 && device.atEnd())
            break;
    }
    return all;
}

TEST(PageForm, TheFormsBytesAroundThePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Page007.jrv"));
    const QByteArray page = pageBytes(70001);
    jorv::test::writeAll(path, page);
    const auto form = PageForm::open(path, QStringLiteral("u-42"));
    ASSERT_TRUE(form);
    const QByteArray expected
        = QByteArray("--0455152039979408096967944958\r\n"
                     "Content-Disposition: form-data; name=\"uplid\"\r\n\r\n"
                     "u-42\r\n--0455152039979408096967944958\r\n"
                     "Content-Disposition: form-data; name=\"file\"; filename=\"Page007.jrv\"\r\n"
                     "\r\n")
        + page + "\r\n--0455152039979408096967944958--\r\n";
    EXPECT_EQ(PageForm::contentType(),
              "multipart/form-data; boundary=0455152039979408096967944958");
    EXPECT_EQ(form->size(), expected.size());
    EXPECT_EQ(form->fileSize(), page.size());
    for (const qint64 piece : {1, 7, 4096, 16384, 1 << 20}) {
        SCOPED_TRACE(piece);
        const std::unique_ptr<QIODevice> device = PageForm::device(form);
        ASSERT_TRUE(device->isOpen());
        EXPECT_TRUE(device->isSequential());
        EXPECT_EQ(device->bytesAvailable(), expected.size());
        EXPECT_EQ(readAllIn(*device, piece), expected);
        EXPECT_TRUE(device->atEnd());
        // The network layer may send the body again on a new connection.
        ASSERT_TRUE(device->reset());
        EXPECT_EQ(readAllIn(*device, piece), expected);
    }
}

TEST(PageForm, AnEmptyPageAndOneThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("Page001.jrv"));
    jorv::test::writeAll(empty, QByteArray());
    const auto form = PageForm::open(empty, QStringLiteral("u"));
    ASSERT_TRUE(form);
    const std::unique_ptr<QIODevice> device = PageForm::device(form);
    EXPECT_EQ(readAllIn(*device, 100),
              PageForm::header(QStringLiteral("u"), QStringLiteral("Page001.jrv"))
                  + PageForm::trailer());
    EXPECT_FALSE(PageForm::open(dir.filePath(QStringLiteral("Page002.jrv")), QStringLiteral("u")));
    EXPECT_FALSE(PageForm::open(dir.path(), QStringLiteral("u")));

    // A page cut short after the form was made: the read that cannot be filled fails.
    const QString cut = dir.filePath(QStringLiteral("Page003.jrv"));
    jorv::test::writeAll(cut, pageBytes(5000));
    const auto cutForm = PageForm::open(cut, QStringLiteral("u"));
    ASSERT_TRUE(cutForm);
    ASSERT_TRUE(QFile::resize(cut, 1000));
    const std::unique_ptr<QIODevice> cutDevice = PageForm::device(cutForm);
    QByteArray buffer(int(cutForm->size()), '\0');
    EXPECT_EQ(cutDevice->read(buffer.data(), 100), 100);
    EXPECT_EQ(cutDevice->read(buffer.data(), cutForm->size()), -1);
    EXPECT_FALSE(cutDevice->errorString().isEmpty());
}

TEST(PageForm, TheDeclaredFileNamesEachOnce)
{
    ordering::OrderDeclaration d;
    d.pagePrefix = QStringLiteral("Page");
    d.album.noOfPages = 10;
    d.album.panoramic = true;
    d.album.hasCover = true;
    d.album.firstPageRight = true;
    d.album.dpi = 300;
    d.album.pageWidth = 2480;
    d.album.pageHeight = 3508;
    EXPECT_EQ(ordering::declaredFileNames(d),
              (QStringList{"Page001.jrv", "Page002.jrv", "Page003.jrv", "Page004.jrv",
                           "Page005.jrv", "Page006.jrv", "Page007.jrv"}));
    d.album.panoramic = false;
    d.album.noOfPages = 2;
    EXPECT_EQ(ordering::declaredFileNames(d),
              (QStringList{"Page001.jrv", "Page002.jrv", "Page003.jrv"}));
}

} // namespace
