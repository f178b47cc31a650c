#include "ordering/wizard/SharedGLContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <memory>

// The toolkit's own setter of the global share context (exported by its GUI library, declared in
// none of its public headers); QGuiApplication calls it at start under Qt::AA_ShareOpenGLContexts,
// and the browser engine reads the context it set.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ordering {
namespace {

std::unique_ptr<QOpenGLContext> g_sharedContext;

// A post routine runs as the application begins to end, while its windowing system is still
// there; the engine's own, added later, runs before it.
void releaseSharedGLContext()
{
    qt_gl_set_global_share_context(nullptr);
    g_sharedContext.reset();
}

} // namespace

void ensureSharedGLContext()
{
    // A GL context needs a windowing system.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        || QOpenGLContext::globalShareContext())
        return;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Installed even when it cannot be made, as the toolkit does at start: the engine then finds
    // GL disabled and draws its pages in software (without a context it would not start at all).
    context->create();
    g_sharedContext = std::move(context);
    qt_gl_set_global_share_context(g_sharedContext.get());
    qAddPostRoutine(releaseSharedGLContext);
}

} // namespace ordering
