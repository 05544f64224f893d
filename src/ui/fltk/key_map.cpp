// FLTK key symbols turned into the Windows virtual-key numbers the window
// procedure works with, through the key table both shells share.
#include "key_map.h"

#include <FL/Enumerations.H>

#include "ui/key_table.h"

// The shared table names FLTK's keys by their values; these are the toolkit's own.
static_assert(fltk_key::F == FL_F && fltk_key::KP == FL_KP && fltk_key::KP_Enter == FL_KP_Enter);
static_assert(fltk_key::Escape == FL_Escape && fltk_key::Enter == FL_Enter && fltk_key::BackSpace == FL_BackSpace &&
              fltk_key::Tab == FL_Tab);
static_assert(fltk_key::Shift_L == FL_Shift_L && fltk_key::Shift_R == FL_Shift_R &&
              fltk_key::Control_L == FL_Control_L && fltk_key::Control_R == FL_Control_R);
static_assert(fltk_key::Alt_L == FL_Alt_L && fltk_key::Alt_R == FL_Alt_R && fltk_key::Caps_Lock == FL_Caps_Lock);
static_assert(fltk_key::Page_Up == FL_Page_Up && fltk_key::Page_Down == FL_Page_Down && fltk_key::End == FL_End &&
              fltk_key::Home == FL_Home);
static_assert(fltk_key::Left == FL_Left && fltk_key::Up == FL_Up && fltk_key::Right == FL_Right &&
              fltk_key::Down == FL_Down && fltk_key::Insert == FL_Insert && fltk_key::Delete == FL_Delete);

int virtualKeyOf(int k) { return virtualKeyOfFltkKey(k); }
