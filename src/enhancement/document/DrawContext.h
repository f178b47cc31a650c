// What a shape asks of its surroundings while it is drawn, hit or reshaped: the zoom of the view
// that shows it and the current mode's kind and flags, all through its document (or, for a shape
// that belongs to none, the current document).
#pragma once

#include <cstdint>

namespace enhancement {

class CDrawObj;
class IDocumentView;
class QUBMacEnhancementDocument;
struct EnhancementPanels;

namespace drawcontext {

// The shape's document, else the current document; null when none.
QUBMacEnhancementDocument* documentOf(const CDrawObj& object);
// The panels the shape's updaters tell; null when there is no document.
const EnhancementPanels* panelsOf(const CDrawObj& object);
// The view's zoom; 1 without a view or for a zoom of 0.
double zoomOf(const IDocumentView* view);
// The view of the shape's document; null when none.
IDocumentView* viewOf(const CDrawObj& object);
// The current mode's kind (0 touch-up, 1 lasso, 2 colour correction), -1 without one.
int modeKind(const CDrawObj& object);
// The current mode's display flags, 0 without one.
std::uint32_t modeFlags(const CDrawObj& object);
// Shapes are drawn without outlines (the show/hide-selection flag is set).
bool outlinesHidden(const CDrawObj& object);
// A shape's tracker is not drawn in the current mode: outlines hidden, a correction region in
// lasso mode or a plain shape in colour-correction mode.
bool trackerHidden(const CDrawObj& object, bool colorCorrection);

} // namespace drawcontext

} // namespace enhancement
