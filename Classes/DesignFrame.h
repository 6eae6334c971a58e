// The design frame every screen is laid out in: 480 x 800 points, origin at the
// bottom left. Screens and panels stretch it to the visible size (see Layout.h);
// the board geometry centres the board in it. No engine types, so the pure board
// rules can use it too.
#pragma once

namespace temko {

constexpr float kDesignWidth = 480.f;
constexpr float kDesignHeight = 800.f;

}  // namespace temko
