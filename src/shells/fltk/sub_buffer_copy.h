#pragma once
// Putting part of the back buffer on the screen (GLX_MESA_copy_sub_buffer,
// which Mesa's drivers offer). With it the back buffer is never swapped away,
// so it always holds the frame on the screen, and a frame that changes a few
// glyphs is drawn and shown only where it changes.
#include "frontend/front_end.h"

class Fl_Gl_Window;

class SubBufferCopy {
 public:
  // Looks for the extension; the window's context must be current.
  void init(Fl_Gl_Window* window);
  bool available() const { return copy_ != nullptr; }
  // Copies the rectangle of the back buffer to the screen.
  void copy(Fl_Gl_Window* window, const PixelRect& r) const;

 private:
  bool looked_ = false;
  void (*copy_)() = nullptr;  // glXCopySubBufferMESA, as the GLX lookup returns it
};
