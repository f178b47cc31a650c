// One drag event of the select tool moving a 3000 x 3000 region over a 24 MP photo among 200
// shapes, the repaint of the drawing view included (its windows offscreen, fit zoom to a
// 1440 x 800 window). Prints the median milliseconds of 31 drag events, then the slowest.
#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/tools/CDrawTool.h"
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
#include <vector>

using namespace enhancement;

namespace {

constexpr long kWidth = 6000;
constexpr long kHeight = 4000;

// 199 shapes spread over the photo: rectangles, ellipses and closed paths.
void addShapes(QUBMacEnhancementDocument& document)
{
    // The grid has 20 columns and 10 rows. The last column starts at x = 100 + 19 * 290 = 5610 and
    // the last row at y = 100 + 9 * 380 = 3520, so with shapes at most 220 wide and 260 high
    // everything stays inside the 6000 x 4000 photo.
    for (int i = 0; i < 199; ++i) {
        const double x = 100 + (i % 20) * 290;
        const double y = 100 + (i / 20) * 380;
        if (i % 3 == 2) {
            auto path = std::make_unique<CDrawBezier>();
            for (const platform::Point p :
                 {platform::Point{x, y}, {x + 200, y + 20}, {x + 150, y + 250}, {x + 10, y + 200}})
                path->AddPoint(p);
            path->IsFinished = 1;
            // The first corner is added again as a fifth point, so the outline ends where it
            // began.
            path->AddPoint(path->m_nArrPts.front());
            path->m_blColorCorrection = 1;
            path->m_blLock = true;
            document.addDrawObject(std::move(path));
        } else {
            auto shape = std::make_unique<CDrawRect>();
            shape->m_position = platform::Rect(x, y, 220, 260);
            shape->m_nShape = i % 3 == 0 ? CDrawRect::rectangle : CDrawRect::ellipse;
            shape->m_blColorCorrection = 1;
            document.addDrawObject(std::move(shape));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        enhancementtest::ProgramParts program;
        QUBMacEnhancementDocument& document = program.open(bench::rampBitmap(kWidth, kHeight), {});
        addShapes(document);
        // Added last, this region brings the document to 200 objects. The raw pointer kept from
        // the call identifies it in the checks below, since the unique_ptr has been moved away.
        auto region = std::make_unique<CDrawRect>();
        region->m_position = platform::Rect(1500, 500, 3000, 3000);
        region->m_blColorCorrection = 1;
        CDrawObj* moved = document.addDrawObject(std::move(region));

        QUBDrawView view(program.app);
        view.setDocument(&document);
        view.DoZoomFitToScreenForSize({1440, 800});
        QImage target(view.size(), QImage::Format_RGB32);
        {
            // One untimed repaint first, so that the work of a first paint does not count towards
            // the first drag.
            QPainter first(&target);
            view.render(&first);
        }
        program.modes().SelectTool(drawAction::select);
        CDrawTool* tool = program.app.GetTheTools().GetActiveTool();
        // The point lies inside the region but also inside shape 25, an ellipse at (1550, 480),
        // hence the check that the press selected the region and nothing else.
        platform::Point at{1600, 600};
        view.onLButtonDown({}, at);
        if (view.selection() != std::vector<CDrawObj*>{moved}) {
            std::fprintf(stderr, "the press did not select the region\n");
            return 1;
        }
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            // Each event moves the point, and the steps nearly cancel out. Over 31 events x
            // changes by 16 * 9 - 15 * 7 = 39 and y by 15 * 5 - 16 * 3 = 27, which takes the
            // region from (1500, 500) to the (1539, 527) tested after the release.
            at.x += (i % 2 ? -7 : 9);
            at.y += (i % 2 ? 5 : -3);
            QElapsedTimer timer;
            timer.start();
            tool->onMouseDrag(view, {}, at);
            QPainter painter(&target);
            view.render(&painter);
            // Ended before the clock is read, so the time covers the finished painting.
            painter.end();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        view.onLButtonUp({}, at);
        // The region went where the drags took it, as one undo step.
        if (moved->m_position != platform::Rect(1539, 527, 3000, 3000)
            || gUndoManager->GetStackSize(&document, UNDO) != 1) {
            std::fprintf(stderr, "the drags did not move the region as one step\n");
            return 1;
        }
        std::sort(times.begin(), times.end());
        // With 31 sorted times, index 15 is the exact middle and the last is the slowest.
        std::printf("%.2f %.2f\n", times[times.size() / 2], times.back());
    }
    return 0;
}
