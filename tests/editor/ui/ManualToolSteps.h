// What the tests of the manual tools do as the user does: a photo with varied colours, a value
// typed into a field, a slider dragged, the pixels of the photo shown.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"
#include "editor/document/QUBMac_Edtr_Document.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/Document.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include <cmath>

namespace editortest {

inline QString colourPhotoAt(const QString& path, QSize size = QSize(48, 32), int seed = 0)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             qRgb(60 + (x * 4 + seed) % 150, 90 + (y * 5 + seed) % 120,
                                  40 + (x + y + seed) % 200));
    picture.save(path);
    return path;
}

inline editor::QUBMac_Edtr_Document* currentPhoto()
{
    return editor::QUBMac_Edtr_Document::current();
}

inline QByteArray pixelsOf(const QUBMacCMBitmap* picture)
{
    return picture ? QByteArray(reinterpret_cast<const char*>(picture->bitmapData()),
                                qsizetype(picture->byteCount()))
                   : QByteArray();
}

inline QByteArray pixelsOf(const editor::QUBMac_Edtr_Document* document)
{
    return pixelsOf(document ? document->activeImage() : nullptr);
}

// The pixels of the photo shown.
inline QByteArray shownPixels()
{
    return pixelsOf(currentPhoto());
}

// Types into a field and presses Return, as the user enters a value.
inline void enter(QLineEdit* field, const QString& text)
{
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// A slider dragged to a value of its tool (tenths count).
inline void drag(TECustomSlider* slider, double value)
{
    slider->setSliderPosition(int(std::lround(value * 10)));
}

} // namespace editortest
