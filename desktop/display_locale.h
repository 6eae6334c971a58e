// Xlib's description of the locale, made ahead of SDL_Init.
#pragma once

namespace desktop {

// Xlib describes the locale (from locale.alias, locale.dir and the locale's XLC_LOCALE, each
// read twice) the first time it is asked, and SDL_Init asks on the main thread. Asked with this
// first, on the start thread while the main thread takes the data folder and opens the
// settings, the description is made there and held for the whole run, so SDL_Init finds it
// made. It must be finished before SDL_Init begins: SDL_Init sets the process's locale for a
// moment (for its input method), which frees the locale name Xlib reads here.
void holdDisplayLocale();

}  // namespace desktop
