// The GL context that the browser engine's views share with the toolkit. The toolkit makes one
// at start when Qt::AA_ShareOpenGLContexts is asked for before the application, which would cost
// the designer's every start its first GL context; the designer makes it here instead, just
// before the payment steps' module brings the engine in, and only once. The engine finds it as
// the toolkit's global share context (the attribute itself can only be asked for before the
// application is made).
#pragma once

namespace ordering {

// Installs the toolkit's global share context when there is none; it lives until the application
// ends. Call on the GUI thread of a GUI application, before the engine loads.
void ensureSharedGLContext();

} // namespace ordering
