#include "key_map.h"

#include <FL/Enumerations.H>

#include "core/vk.h"

int virtualKeyOf(int k) {
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if (k >= 'A' && k <= 'Z') return k;
  if (k >= '0' && k <= '9') return k;
  if (k >= FL_F + 1 && k <= FL_F + 12) return VK_F1 + (k - FL_F - 1);
  if (k >= FL_KP + '0' && k <= FL_KP + '9') return VK_NUMPAD0 + (k - FL_KP - '0');
  switch (k) {
    case FL_KP + '*': return VK_MULTIPLY;
    case FL_KP + '+': return VK_ADD;
    case FL_KP + ',': return 108;  // separator
    case FL_KP + '-': return VK_SUBTRACT;
    case FL_KP + '.': return VK_DECIMAL;
    case FL_KP + '/': return VK_DIVIDE;
    case FL_KP_Enter: return VK_RETURN;
    case ' ': return VK_SPACE;
    case FL_Escape: return VK_ESCAPE;
    case FL_Enter: return VK_RETURN;
    case FL_BackSpace: return VK_BACK;
    case FL_Tab: return VK_TAB;
    case FL_Shift_L:
    case FL_Shift_R: return VK_SHIFT;
    case FL_Control_L:
    case FL_Control_R: return VK_CONTROL;
    case FL_Alt_L:
    case FL_Alt_R: return 18;
    case FL_Caps_Lock: return VK_CAPITAL;
    case FL_Page_Up: return 33;
    case FL_Page_Down: return 34;
    case FL_End: return VK_END;
    case FL_Home: return VK_HOME;
    case FL_Left: return VK_LEFT;
    case FL_Up: return VK_UP;
    case FL_Right: return VK_RIGHT;
    case FL_Down: return VK_DOWN;
    case FL_Insert: return VK_INSERT;
    case FL_Delete: return VK_DELETE;
    case ';': return VK_OEM_1;
    case '=': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    default: return 0;
  }
}
