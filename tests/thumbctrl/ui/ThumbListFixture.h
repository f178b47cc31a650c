// The thumbnail list of the widget tests: a list in a shown box with photos of a test folder, one
// cell drawn on white, and the cell of the golden picture.
#pragma once

#include "../ThumbFixtures.h"
#include "TestEnvironment.h"
#include "platform/Color.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"
#include "thumbctrl/ThumbCellLayout.h"
#include "thumbctrl/ThumbListInfo.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <memory>

namespace thumbfix {

// The distance from one cell of a list of thumbnails 100 high to the next.
constexpr int kPitch = 112; // cell 108 + spacing 4

struct ListFixture {
    explicit ListFixture(int thumbHeight = 100, std::uint32_t style = 0,
                         const QString& extensions = QString(), QSize box = QSize(500, 400))
    {
        container.resize(box);
        info.nWidth = thumbHeight;
        info.nHeight = thumbHeight;
        info.dwStyle = style;
        info.strExt = extensions;
        info.bAppIcon = 0;
        info.ImgBackClr = platform::Color::white();
        info.ItemSelClr = platform::Color::fromRGBA8(80, 120, 220);
        result = list->createThumbsCtrl(&container, info, "/a/b/_thumbs", 0);
        container.show();
    }

    // A photo in the fixture folder.
    QString photo(const QString& name, tagRGBQUAD colour = {40, 160, 220, 0})
    {
        const QString path = dir.filePath(name);
        thumbfix::writeJpeg(path, 160, 120, colour);
        return path;
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString itemPath(int index) const
    {
        QString text;
        list->getItemText(index, &text);
        return text;
    }
    int itemCount() { return int(list->m_Cache().items.size()); }

    jorv::test::TempDir dir;
    QWidget container;
    thumbctrl::_tThumbinfo info;
    // Goes before the container it lies in.
    std::unique_ptr<thumbctrl::QUBThumbListCtrl> list
        = std::make_unique<thumbctrl::QUBThumbListCtrl>();
    unsigned long result = 0;
};

// One cell of the list drawn on white.
inline QImage drawnCell(thumbctrl::QUBThumbListCtrl& list, int index)
{
    thumbctrl::QUBMacThumbnailMatrix& matrix = *list.getThumbnailMatrix();
    const int c = matrix.numberOfColumns();
    const QRect frame = matrix.cellFrame(index / c, index % c);
    QImage image(frame.size(), QImage::Format_RGBA8888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-frame.topLeft());
    list.onDrawCell(painter, frame, index / c, index % c, *matrix.cellAtRow(index / c, index % c));
    return image;
}

// The last of twelve captioned photos in a storyboard with page numbers and a grey border: the
// cell of thumbctrl/golden_cell.png (its caption and number are drawn in "Helvetica").
inline QImage goldenCell()
{
    ListFixture f(100, thumbctrl::kStylePageNumbers);
    f.list->setAlbDict({{thumbctrl::kIsPanoramic, 0}, {thumbctrl::kTotalPages, 20}});
    f.list->setStoryBoard(true);
    f.list->setBorderColor(platform::Color::fromRGBA8(128, 128, 128), 2);
    for (int i = 0; i < 12; ++i)
        f.list->addFromDir(f.photo(QString("Summer holiday %1.jpg").arg(i), {30, 140, 60, 0}), -1,
                           false, false, 0);
    return drawnCell(*f.list, 11);
}

} // namespace thumbfix
