// FLTK reports keys by X keysym, and the front end's key table
// (virtualKeyOfKeysym) is written in those numbers; FLTK's own names for the
// keys the machine uses must be the same numbers.
#include <FL/Enumerations.H>

static_assert(FL_F + 1 == 0xffbe && FL_F + 12 == 0xffc9, "function keys");
static_assert(FL_KP + '0' == 0xffb0 && FL_KP + '9' == 0xffb9 && FL_KP + '*' == 0xffaa &&
                  FL_KP + '+' == 0xffab && FL_KP + ',' == 0xffac && FL_KP + '-' == 0xffad &&
                  FL_KP + '.' == 0xffae && FL_KP + '/' == 0xffaf && FL_KP_Enter == 0xff8d,
              "keypad");
static_assert(FL_Escape == 0xff1b && FL_Enter == 0xff0d && FL_BackSpace == 0xff08 && FL_Tab == 0xff09,
              "named keys");
static_assert(FL_Shift_L == 0xffe1 && FL_Shift_R == 0xffe2 && FL_Control_L == 0xffe3 &&
                  FL_Control_R == 0xffe4 && FL_Alt_L == 0xffe9 && FL_Alt_R == 0xffea && FL_Caps_Lock == 0xffe5,
              "modifiers");
static_assert(FL_Page_Up == 0xff55 && FL_Page_Down == 0xff56 && FL_End == 0xff57 && FL_Home == 0xff50 &&
                  FL_Left == 0xff51 && FL_Up == 0xff52 && FL_Right == 0xff53 && FL_Down == 0xff54 &&
                  FL_Insert == 0xff63 && FL_Delete == 0xffff,
              "cursor keys");
