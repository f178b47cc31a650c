#include "pageobjects/InterimCopies.h"

#include <QImage>
#include <QPainter>

namespace interimcopies {
namespace {

// Paints run on the GUI thread only; a paint on another thread never sees a scope.
thread_local int t_scopes = 0;
thread_local bool t_used = false;

} // namespace

Scope::Scope()
{
    if (t_scopes++ == 0)
        t_used = false;
}

Scope::~Scope()
{
    --t_scopes;
}

bool Scope::used() const
{
    return t_used;
}

bool allowed()
{
    return t_scopes > 0;
}

void drawScaledCopy(QPainter& painter, const QRectF& deviceTarget, const QImage& copy)
{
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(deviceTarget, copy);
    painter.restore();
    t_used = true;
}

} // namespace interimcopies
