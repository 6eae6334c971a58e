// Xlib's description of the locale, made ahead of SDL_Init.
#pragma once

namespace desktop {

// Xlib describes the locale (from locale.alias, locale.dir and the locale's XLC_LOCALE, each
// read twice) the first time it is asked, and SDL_Init asks on the main thread. Asked with this
// first, on another thread beside SDL_Init, the description is made there and held for the
// whole run, so SDL_Init finds it made. Xlib guards it with a lock of its own, so this is safe
// beside other Xlib calls; the locale itself is only read, never set.
void holdDisplayLocale();

}  // namespace desktop
