#include "desktop/display_locale.h"

#include <X11/Xlib.h>

namespace desktop {

// The description Xlib makes here keeps a reference that is never given back.
void holdDisplayLocale() { XSupportsLocale(); }

}  // namespace desktop
