// A damaged download of a JPEG picture: the head of a real file and then zeros where its data
// should be, up to a size of gigabytes that a sparse file holds without taking room on the disk.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <unistd.h>

namespace jorv::test {

// Where the head ends: after the file's first segment, or after the scan's header (the scan
// data are then zeros).
enum class JpegCut { AfterFirstSegment, AfterScanHeader };

// Writes the head of a 16 x 16 baseline JPEG, cut as asked, its frame announcing `announced`
// pixels when given, and zeros after it up to `size` bytes. False when it could not be made.
inline bool writeDamagedJpeg(const QString& path, JpegCut cut, qint64 size,
                             QSize announced = QSize())
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPEG"))
        return false;
    qsizetype end = 0;
    for (qsizetype at = 2; at + 3 < jpeg.size();) {
        const auto marker = quint8(jpeg[at + 1]);
        const qsizetype segment = 2 + (qsizetype(quint8(jpeg[at + 2])) << 8 | quint8(jpeg[at + 3]));
        if (marker == 0xC0 && announced.isValid()) {
            jpeg[at + 5] = char(announced.height() >> 8);
            jpeg[at + 6] = char(announced.height());
            jpeg[at + 7] = char(announced.width() >> 8);
            jpeg[at + 8] = char(announced.width());
        }
        if ((cut == JpegCut::AfterFirstSegment && at == 2) || marker == 0xDA) {
            end = at + segment;
            break;
        }
        at += segment;
    }
    QFile file(path);
    return end > 0 && file.open(QIODevice::WriteOnly) && file.write(jpeg.left(end)) == end
        && file.resize(size);
}

} // namespace jorv::test
