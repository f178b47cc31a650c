// The GL context that the browser engine's views share with the toolkit. The toolkit makes it
// while the application starts when asked to (Qt::AA_ShareOpenGLContexts), which costs the
// designer's every start its first GL context; the designer makes it here instead, just before
// the payment steps' module brings the engine in, and only once.
#pragma once

namespace ordering {

// Sets Qt::AA_ShareOpenGLContexts and installs the toolkit's global share context when there is
// none; it lives until the application ends. Call on the GUI thread, before the engine loads.
void ensureSharedGLContext();

} // namespace ordering
