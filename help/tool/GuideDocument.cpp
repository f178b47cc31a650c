// The guides' PDFs: Markdown into a text document, its pictures checked and fitted to the page,
// printed on A4.
#include "GuideDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace helpdocs {
namespace {

// The pictures are screenshots of a screen this many pixels wide: it spans the text's width, and
// a smaller picture (a dialog) keeps its size in proportion to it.
constexpr double kScreenWidth = 1440.0;
// The width the text takes on an A4 page with the print's margins of 2 cm, in the document's
// units (pixels at 96 to the inch).
constexpr double kTextWidth = (210.0 - 2 * 20.0) / 25.4 * 96.0;

// The title: the text of the first heading.
QString firstHeading(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return block.text().trimmed();
    }
    return {};
}

// A resource the document loaded: a picture already, or the bytes of its file.
QImage pictureOf(const QVariant& resource)
{
    if (resource.canConvert<QImage>() && resource.typeId() != QMetaType::QByteArray)
        return resource.value<QImage>();
    return QImage::fromData(resource.toByteArray());
}

// Every picture is read (a guide never ships with a hole) and sized to the text's width at the
// screen's scale.
bool fitPictures(QTextDocument& document, double textWidth, QString& error)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid())
                continue;
            const QImage image = pictureOf(
                document.resource(QTextDocument::ImageResource, QUrl(picture.name())));
            if (image.isNull()) {
                error = QStringLiteral("the picture \"%1\" cannot be read").arg(picture.name());
                return false;
            }
            const double width = textWidth * std::min(1.0, image.width() / kScreenWidth);
            picture.setWidth(width);
            picture.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
    return true;
}

} // namespace

bool writeGuidePdf(const QString& source, const QString& output, QString& error)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(source, file.errorString());
        return false;
    }
    QTextDocument document;
    // Pictures are named relative to the guide's own folder.
    document.setMetaInformation(
        QTextDocument::DocumentUrl,
        QUrl::fromLocalFile(QFileInfo(source).absolutePath() + '/').toString());
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMarkdown(QString::fromUtf8(file.readAll()));
    const QString title = firstHeading(document);
    if (title.isEmpty()) {
        error = QStringLiteral("%1 has no heading").arg(source);
        return false;
    }
    if (!fitPictures(document, kTextWidth, error)) {
        error = source + QStringLiteral(": ") + error;
        return false;
    }

    QSaveFile pdfFile(output);
    if (!pdfFile.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1 cannot be written: %2").arg(output, pdfFile.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&pdfFile);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Jorv"));
        // Printed on the A4 pages with margins of 2 cm and the pages' numbers.
        document.print(&pdf);
    }
    if (!pdfFile.commit()) {
        error = QStringLiteral("%1 cannot be written: %2").arg(output, pdfFile.errorString());
        return false;
    }
    return true;
}

} // namespace helpdocs
