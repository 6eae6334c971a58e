// Helpers the picture styles share: reading typed attributes and common shapes.
#pragma once

#include <string>

#include "desc.h"
#include "paint.h"
#include "styles.h"

namespace artgen {

// The colour named by attribute `key`, or `fallback` (a colour name) when absent.
Rgba colourOf(const Props& p, const std::string& key, const std::string& fallback);
// Draws icon `name`; throws DrawError for an unknown one.
void iconOrThrow(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                 bool grey = false);
// "normal", "pressed" or "disabled" from attribute state.
enum class State { Normal, Pressed, Disabled };
State stateOf(const Props& p);

// A caption in the house style: white with a dark outline of the given colour.
TextStyle captionStyle(double size, const Rgba& outline, double maxWidth = 0);

// A glossy rounded box with a darker 3-D lip underneath; `lip` is its depth in pixels.
void glossyBox(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& c,
               double lip, bool gloss = true);

// Styles, one per description keyword (widgets.cpp and scenes.cpp).
void stylePanel(const Canvas& c, const Props& p);
void styleButton(const Canvas& c, const Props& p);
void styleRoundButton(const Canvas& c, const Props& p);
void styleBanner(const Canvas& c, const Props& p);
void stylePlaque(const Canvas& c, const Props& p);
void styleBadge(const Canvas& c, const Props& p);
void styleTile(const Canvas& c, const Props& p);
void styleIconButton(const Canvas& c, const Props& p);
void styleHudBar(const Canvas& c, const Props& p);
void stylePack(const Canvas& c, const Props& p);
void styleArrow(const Canvas& c, const Props& p);
void styleRing(const Canvas& c, const Props& p);
void styleBar(const Canvas& c, const Props& p);
void styleStar(const Canvas& c, const Props& p);
void styleStarRow(const Canvas& c, const Props& p);
void styleDigits(const Canvas& c, const Props& p);
void styleScore(const Canvas& c, const Props& p);
void styleParticle(const Canvas& c, const Props& p);
void styleScene(const Canvas& c, const Props& p);
void styleFruit(const Canvas& c, const Props& p);
void styleLogo(const Canvas& c, const Props& p);
void styleRole(const Canvas& c, const Props& p);
void styleHand(const Canvas& c, const Props& p);
void styleSpinner(const Canvas& c, const Props& p);
void styleMapIcon(const Canvas& c, const Props& p);
void styleHudTop(const Canvas& c, const Props& p);
void styleHudBottom(const Canvas& c, const Props& p);
void stylePedestal(const Canvas& c, const Props& p);
void styleSideBar(const Canvas& c, const Props& p);
void styleGround(const Canvas& c, const Props& p);
void styleIconArt(const Canvas& c, const Props& p);

}  // namespace artgen
