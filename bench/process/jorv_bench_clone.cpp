// The clone stamp on a 24 MP photo with a brush of 500 pixels: 100 drag events of one stroke, each
// the cut of the patch, its multiply by the brush, its placing into the display image and the
// repaint of its rectangle of the drawing view (windows offscreen, fit zoom to 1440 x 800); then
// the stroke's end with its undo record. The floor of a drag event is a plain blend of the same
// square: a copy of it and one multiply-add a sample. Prints the medians in milliseconds: drag
// event, plain blend, their ratio, stroke end; then the slowest drag event.
#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/CNormalMode.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/view/QUBDrawView.h"

#include "EnhancementFixtures.h"
#include "PictureLib/QUBMacCMBitmap.h"
#include "UndoManager/core/CUndoManager.h"
#include "platform/Document.h"
#include "process/BenchPhotoTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace enhancement;

namespace {

constexpr long kWidth = 6000;
constexpr long kHeight = 4000;
constexpr int kBrush = 500;
constexpr int kDrags = 100;

// The floor: the square copied out of the photo, then blended into the display image with one
// multiply-add a sample.
void plainBlend(const QUBMacCMBitmap& photo, QImage& display, const std::vector<std::uint8_t>& mask,
                std::vector<std::uint8_t>& scratch, long x0, long y0, long tx, long ty)
{
    for (long r = 0; r < kBrush; ++r)
        std::memcpy(scratch.data() + r * kBrush * 3,
                    photo.bitmapData() + (y0 + r) * photo.bytesPerRow() + x0 * 3, kBrush * 3);
    for (long r = 0; r < kBrush; ++r) {
        const std::uint8_t* s = scratch.data() + r * kBrush * 3;
        const std::uint8_t* m = mask.data() + r * kBrush;
        std::uint8_t* d = display.scanLine(int(ty + r)) + tx * 4;
        for (long k = 0; k < kBrush; ++k, s += 3, d += 4, ++m)
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t(d[c] + (((s[c] - d[c]) * *m) >> 8));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<double> drags;
    std::vector<double> floors;
    double strokeEnd = 0;
    {
        enhancementtest::ProgramParts program;
        QUBMacEnhancementDocument& document = program.open(bench::rampBitmap(kWidth, kHeight), {});
        QUBDrawView view(program.app);
        view.setDocument(&document);
        view.DoZoomFitToScreenForSize({1440, 800});
        QImage target(view.size(), QImage::Format_RGB32);
        {
            QPainter first(&target);
            view.render(&first);
        }
        program.modes().ChangeMode(CAppModeManager::kTouchUp);
        CCloneTool* tool = program.tools().cloneTool();
        tool->m_nBrushSize = kBrush;
        ToolEvent alt;
        alt.modifiers = Qt::AltModifier;
        view.onLButtonDown(alt, {1500, 2000});
        view.onLButtonUp(alt, {1500, 2000});
        {
            // The view as the user sees it after the switch, before the stroke.
            QPainter shown(&target);
            view.render(&shown);
        }
        platform::Point at{3500, 2000};
        view.onLButtonDown({}, at);
        for (int i = 0; i < kDrags; ++i) {
            at.x += 6;
            at.y += (i % 2 ? -3 : 4);
            QElapsedTimer timer;
            timer.start();
            tool->onMouseDrag(view, {}, at);
            const QRect dirty = view.toWidgetRect(tool->m_CurrentRect).adjusted(-2, -2, 2, 2);
            QPainter painter(&target);
            view.render(&painter, dirty.topLeft(), QRegion(dirty));
            painter.end();
            drags.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QElapsedTimer timer;
        timer.start();
        view.onLButtonUp({}, at);
        strokeEnd = double(timer.nsecsElapsed()) / 1e6;
        if (gUndoManager->GetStackSize(&document, UNDO) != 1) {
            std::fprintf(stderr, "the stroke was not recorded as one step\n");
            return 1;
        }

        std::vector<std::uint8_t> mask(std::size_t(kBrush) * kBrush);
        for (std::size_t i = 0; i < mask.size(); ++i)
            mask[i] = tool->brush()->bitmapData()[i * 4];
        std::vector<std::uint8_t> scratch(std::size_t(kBrush) * kBrush * 3);
        QImage& display = document.imageToDisplay();
        for (int i = 0; i < kDrags; ++i) {
            QElapsedTimer plain;
            plain.start();
            plainBlend(*document.mCMBitmap(), display, mask, scratch, 1250 + i * 6, 1750,
                       3250 + i * 6, 1750 + (i % 2) * 4);
            floors.push_back(double(plain.nsecsElapsed()) / 1e6);
        }
    }
    const double drag = bench::median(drags);
    const double floor = bench::median(floors);
    std::printf("%.3f %.3f %.2f %.1f %.3f\n", drag, floor, drag / floor, strokeEnd,
                *std::max_element(drags.begin(), drags.end()));
    return 0;
}
