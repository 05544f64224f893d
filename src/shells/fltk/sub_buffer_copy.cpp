// Finding glXCopySubBufferMESA and copying rectangles of the back buffer.
#include "sub_buffer_copy.h"

#include <FL/Fl_Gl_Window.H>
#include <FL/x.H>
#include <GL/glx.h>

#include <cstring>

// The lookup runs once, at the first call with a shown window; without the extension copy_ stays
// null and copy() does nothing.
void SubBufferCopy::init(Fl_Gl_Window* window) {
  if (looked_ || !window->shown()) return;
  looked_ = true;
  const char* extensions = glXQueryExtensionsString(fl_display, fl_screen);
  // Checked first because the address lookup may return a non-null pointer even for an unsupported
  // function.
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
  copy_ = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
}

void SubBufferCopy::copy(Fl_Gl_Window* window, const PixelRect& r) const {
  if (!copy_ || r.width <= 0 || r.height <= 0) return;
  using CopyFunction = void (*)(Display*, GLXDrawable, int, int, int, int);
  reinterpret_cast<CopyFunction>(copy_)(fl_display, fl_xid(window), r.x, r.y, r.width, r.height);
}
