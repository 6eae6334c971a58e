#include "desktop/display_locale.h"

#include <X11/Xlib.h>

namespace desktop {

// The locale's description Xlib builds here keeps a reference that is never given back.
void holdDisplayLocale() { XSupportsLocale(); }

}  // namespace desktop
