// Xlib's description of the locale, read once for the whole run.
#pragma once

namespace desktop {

// Xlib describes the locale (read from locale.alias, locale.dir and the locale's XLC_LOCALE)
// when the first caller asks for it and forgets it when the last one lets go; SDL_Init asks
// twice, each time anew. Asked for with this first, it is held for the whole run, so it is
// read once, and SDL_Init finds it ready. Safe beside other Xlib calls on other threads: Xlib
// guards it with a lock of its own.
void holdDisplayLocale();

}  // namespace desktop
