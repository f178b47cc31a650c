// The controller's window layout: the start arrangement, cascade, tile and the background.
#include "editor/QUBMac_Edtr_Controller.h"

#include "editor/QUBMac_Edtr_DrawWindowCtrller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"
#include "editor/WindowLayout.h"
#include "editor/document/QUBMac_Edtr_Document.h"

#include "platform/Document.h"
#include "platform/WindowFrame.h"

#include <QMainWindow>

#include <algorithm>

namespace editor {

namespace {

// The photos keep the order of the shared controller's list, which onCascade uses for stacking and
// onTile for pairing windows with frames. Documents that fromDocument doesn't recognise are left
// out, so no entry is null.
std::vector<QUBMac_Edtr_Document*> openDocuments()
{
    std::vector<QUBMac_Edtr_Document*> documents;
    for (platform::Document* document :
         platform::DocumentController::sharedDocumentController().documents()) {
        if (auto* photo = QUBMac_Edtr_Document::fromDocument(document))
            documents.push_back(photo);
    }
    return documents;
}

// The picture view fitted to the window and centred.
void fitAndCentre(QUBMac_Edtr_Document* document)
{
    // Zoom comes before centring, because centring works from the size the picture view has after
    // the zoom. Either step is skipped when its window object is missing.
    if (DocumentWindow* window = document->windowController())
        window->DoZoomFitToScreen(1.0);
    if (auto* draw = QUBMac_Edtr_DrawWindowCtrller::of(document))
        draw->centerImage();
}

} // namespace

// A missing toolbar gives 0, so the layouts reserve no band for it. Otherwise a size hint of 40
// gives 48, and one of 60 gives 60.
double QUBMac_Edtr_Controller::toolWindowHeight() const
{
    if (!m_toolbar)
        return 0.0;
    // The band is as tall as its buttons need, at least 48 points.
    return std::max(48.0, double(m_toolbar->sizeHint().height()));
}

void QUBMac_Edtr_Controller::reArrangeWindows()
{
    // The visible frame and the band height are read once and passed to every layout call, so the
    // windows are placed against the same numbers.
    const platform::Rect visible = platform::WindowFrame::screenVisibleFrame();
    const double th = toolWindowHeight();
    if (m_toolbar)
        platform::WindowFrame::setFrame(m_toolbar, WindowLayout::toolWindowFrame(visible, th),
                                        true);
    if (m_bkGnd)
        platform::WindowFrame::setFrame(m_bkGnd, WindowLayout::backgroundFrame(visible, th), true);
    if (m_mainPanel)
        platform::WindowFrame::setFrame(m_mainPanel, WindowLayout::mainPanelFrame(visible, th),
                                        true);
    // Every photo gets the same frame, so after this the photo windows lie exactly on top of each
    // other.
    for (QUBMac_Edtr_Document* document : openDocuments())
        platform::WindowFrame::setFrame(document->window(),
                                        WindowLayout::documentFrame(visible, th), true);
}

void QUBMac_Edtr_Controller::reArrangeDocument()
{
    if (QUBMac_Edtr_Document* document = commandDocument(false))
        platform::WindowFrame::setFrame(
            document->window(),
            WindowLayout::documentFrame(platform::WindowFrame::screenVisibleFrame(),
                                        toolWindowHeight()),
            true);
}

void QUBMac_Edtr_Controller::onCascade()
{
    const std::vector<QUBMac_Edtr_Document*> documents = openDocuments();
    if (documents.empty())
        return;
    QUBMac_Edtr_Document* current = commandDocument(false);
    // A current document that isn't in the list is treated as none; otherwise the count below
    // would be one short for the loop.
    if (std::find(documents.begin(), documents.end(), current) == documents.end())
        current = nullptr;
    // With four photos, one of them current, three are placed from cascade.others and the cascade
    // is asked for four. With no current photo all four come from others and it is asked for five.
    const int placed = int(documents.size()) - (current ? 1 : 0);
    const WindowLayout::Cascade cascade = WindowLayout::cascade(
        platform::WindowFrame::screenVisibleFrame(), toolWindowHeight(), placed + 1);
    std::size_t next = 0;
    for (QUBMac_Edtr_Document* document : documents) {
        if (document == current)
            continue;
        // The index moves on just for photos that are placed, so skipping the current one leaves
        // no gap in the cascade. Raising each in turn puts later photos above earlier ones.
        platform::WindowFrame::setFrame(document->window(), cascade.others[next++]);
        platform::WindowFrame::orderFront(document->window());
    }
    // The current photo on top, its picture fitted to the new size first.
    if (current) {
        current->adjustContentsForNewSize(cascade.current.width(), cascade.current.height());
        platform::WindowFrame::setFrame(current->window(), cascade.current);
        platform::WindowFrame::orderFront(current->window());
    }
    // The other photos are fitted after their frames are set, so that the zoom is worked out from
    // the new window sizes.
    for (QUBMac_Edtr_Document* document : documents) {
        if (document != current)
            fitAndCentre(document);
    }
}

void QUBMac_Edtr_Controller::onTile()
{
    const std::vector<QUBMac_Edtr_Document*> documents = openDocuments();
    const std::vector<platform::Rect> frames = WindowLayout::tile(
        platform::WindowFrame::screenVisibleFrame(), toolWindowHeight(), int(documents.size()));
    // Frames are matched to photos by index, so tile must return at least one frame per photo.
    // With no photos open both loops do nothing.
    for (std::size_t i = 0; i < documents.size(); ++i)
        platform::WindowFrame::setFrame(documents[i]->window(), frames[i]);
    for (QUBMac_Edtr_Document* document : documents)
        fitAndCentre(document);
}

void QUBMac_Edtr_Controller::displayBkGnd()
{
    // The background is made on first use; later calls just raise the existing one.
    if (!m_bkGnd)
        makeBkGnd();
    platform::WindowFrame::orderFront(m_bkGnd);
}

void QUBMac_Edtr_Controller::hideBkGnd()
{
    if (m_bkGnd)
        m_bkGnd->close();
}

} // namespace editor
