// Icons of tools and settings: brush, scissors, clock, footsteps, sound, doors, wheel, candies.
#include <cmath>
#include <cstdlib>

#include "candy.h"
#include "icon_parts.h"

namespace artgen::icon {

// Draws the tool, setting and candy pictograms from cairo paths, with y growing downwards. Many
// shapes get their border by stroking one path twice, first wide and dark, then narrower and
// light. Mirrored parts come from loops in which side is -1 and then 1. The shapes rely on paint
// order, and they leave caps, joins and widths changed for the caller to restore. The candy
// drawers hand the body to drawCandy and add their own marks on top.
void brush(cairo_t* cr) {
    cairo_save(cr);
    // The brush is laid out along the y axis and turned 45 degrees clockwise as a whole, so the
    // handle points to the upper right and the bristles to the lower left.
    cairo_rotate(cr, M_PI / 4);
    roundedRect(cr, -8, -46, 16, 52, 7);  // handle
    fillStroke(cr, tone({0.85, 0.55, 0.25, 1}), tone({0.45, 0.25, 0.08, 1}), 3);
    roundedRect(cr, -11, 2, 22, 12, 2);  // ferrule
    fillStroke(cr, tone({0.8, 0.82, 0.88, 1}), tone({0.35, 0.35, 0.45, 1}), 3);
    cairo_move_to(cr, -11, 14);  // bristles with paint
    cairo_curve_to(cr, -14, 30, -6, 44, 0, 48);
    cairo_curve_to(cr, 6, 44, 14, 30, 11, 14);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 0.3, 0.6, 1}), tone({0.6, 0.05, 0.3, 1}), 3);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {  // sparkles of colour
        // Drawn after the restore, so these positions are not turned: the centres are (-30, 38),
        // (-16, 16) and (-2, -6). The colours used are candy colours 1, 3 and 5.
        starPath(cr, -30 + i * 14, 30 - i * 22 + 8, 7, 0.35, 4);
        setColour(cr, tone(candyColour(i * 2 + 1)));
        cairo_fill(cr);
    }
}

void scissors(cairo_t* cr) {
    Rgba blade = tone({0.85, 0.88, 0.95, 1}), edge = tone({0.3, 0.32, 0.42, 1});
    Rgba handle = tone({1, 0.35, 0.35, 1});
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // Each blade turns about the origin by 0.38 radians, some 22 degrees, so the tips part to
        // about x = -17 and 17 while the lower ends cross.
        cairo_rotate(cr, side * 0.38);
        cairo_move_to(cr, -5 * side, 6);
        cairo_line_to(cr, 0, -46);
        cairo_line_to(cr, 7 * side, 6);
        cairo_close_path(cr);
        fillStroke(cr, blade, edge, 3);
        cairo_restore(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 17, 28);
        cairo_scale(cr, 1, 1.15);
        circlePath(cr, 0, 0, 13);
        // Restoring before the strokes keeps the oval path but gives the pen back its even width.
        cairo_restore(cr);
        setColour(cr, handle);
        cairo_set_line_width(cr, 8);
        // The ring is only stroked, so its middle stays open. The same path is kept for the thin
        // dark line along the centre of the band.
        cairo_stroke_preserve(cr);
        setColour(cr, tone({0.6, 0.08, 0.1, 1}));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The screw comes last because it has to cover the point where the blades cross.
    circlePath(cr, 0, 6, 5);
    fillStroke(cr, tone({1, 0.85, 0.3, 1}), edge, 2);
}

void clock(cairo_t* cr) {
    circlePath(cr, 0, 0, 42);
    // The 9 wide ring on radius 42 reaches in to 37.5, so the hour marks from 30 to 34 stay clear
    // of it.
    fillStroke(cr, tone({1, 1, 1, 1}), tone({0.15, 0.45, 0.85, 1}), 9);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 30 degrees; the marks are gathered in one path and stroked once after
        // the loop.
        double a = i * M_PI / 6;
        cairo_move_to(cr, std::cos(a) * 30, std::sin(a) * 30);
        cairo_line_to(cr, std::cos(a) * 34, std::sin(a) * 34);
    }
    cairo_set_line_width(cr, 3);
    setColour(cr, tone({0.3, 0.3, 0.4, 1}));
    cairo_stroke(cr);
    // Minus y is up, so the long hand points to twelve. The short one goes right and slightly
    // down, to about four o'clock.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -24);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 17, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    setColour(cr, tone({0.2, 0.2, 0.3, 1}));
    cairo_stroke(cr);
}

// A clock-like face with two footprints walking up it: the moves a level allows.
void footsteps(cairo_t* cr) {
    circlePath(cr, 0, 0, 42);
    fillStroke(cr, tone({1, 1, 1, 1}), tone({0.93, 0.36, 0.55, 1}), 9);
    Rgba ink = tone({0.95, 0.45, 0.2, 1}), edge = tone({0.6, 0.2, 0.08, 1});
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The left foot sits 6 below the middle and the right foot 6 above it, which makes the
        // stride.
        cairo_translate(cr, side * 13, side < 0 ? 6 : -6);
        // The left foot turns anticlockwise and the right one clockwise, so the toes point a
        // little outwards.
        cairo_rotate(cr, side * 0.2);
        cairo_scale(cr, 1.3, 1.3);
        cairo_new_path(cr);
        cairo_save(cr);  // the sole, wide at the ball and narrow at the arch
        cairo_scale(cr, 0.6, 1);
        circlePath(cr, 0, -1, 12);
        cairo_restore(cr);
        cairo_save(cr);  // the heel
        cairo_scale(cr, 0.85, 1);
        circlePath(cr, side * 0.5, 15, 6);
        cairo_restore(cr);
        fillStroke(cr, ink, edge, 2);
        for (int t = 0; t < 4; ++t) {  // toes, the big one on the inside
            // For the right foot the toes sit at x = -5.5, -1.7, 2.1 and 5.9, with radii 3.2,
            // 2.35, 2.1 and 1.85. Multiplying by side mirrors them, so the big toe faces the other
            // foot on both.
            double x = side * (-5.5 + t * 3.8), r = t == 0 ? 3.2 : 2.6 - t * 0.25;
            // The height follows the distance from 0.8, so the second toe reaches highest and the
            // last one lies lowest.
            circlePath(cr, x, -17 + std::abs(t - 0.8) * 1.4, r);
            fillStroke(cr, ink, edge, 1.5);
        }
        cairo_restore(cr);
    }
}

void note(cairo_t* cr) {
    Rgba c = tone({1, 1, 1, 1}), o = tone({0.35, 0.15, 0.45, 1});
    // The first pass strokes the outline 8 wide, and the second fills the same shape in white. The
    // fill hides the inner half of the strokes and the seams where the parts overlap, leaving a
    // border 4 wide around the whole note.
    for (int pass = 0; pass < 2; ++pass) {
        // The path is built anew in each pass because the stroke or fill at the end of the pass
        // clears it.
        cairo_new_path(cr);
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, -22 + i * 38, 26 - i * 8);
            cairo_rotate(cr, -0.4);
            cairo_scale(cr, 1.3, 1);
            circlePath(cr, 0, 0, 11);
            cairo_restore(cr);
        }
        cairo_rectangle(cr, -10, -36, 7, 62);
        cairo_rectangle(cr, 28, -44, 7, 62);
        cairo_move_to(cr, -10, -36);
        cairo_line_to(cr, 35, -44);
        cairo_line_to(cr, 35, -30);
        cairo_line_to(cr, -10, -22);
        cairo_close_path(cr);
        // Stems and beam overlap; under the even-odd rule the shared areas would become holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        if (pass == 0) {
            setColour(cr, o);
            cairo_set_line_width(cr, 8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            setColour(cr, c);
            cairo_fill(cr);
        }
    }
}

void speaker(cairo_t* cr) {
    Rgba c = tone({1, 1, 1, 1}), o = tone({0.1, 0.3, 0.5, 1});
    cairo_move_to(cr, -40, -14);
    cairo_line_to(cr, -22, -14);
    cairo_line_to(cr, 0, -34);
    cairo_line_to(cr, 0, 34);
    cairo_line_to(cr, -22, 14);
    cairo_line_to(cr, -40, 14);
    cairo_close_path(cr);
    fillStroke(cr, c, o, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // The two waves have radii 16 and 32 and open to the right, 0.8 radians above and below
        // the axis.
        cairo_arc(cr, 4, 0, 16 + i * 16, -0.8, 0.8);
        setColour(cr, o);
        cairo_set_line_width(cr, 11);
        // 11 wide in dark, then 6 wide in white, leaves a 2.5 edge on both sides of the wave.
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// Meant to go over an icon that is already drawn: the white line, 16 wide, shows 3 units on each
// side of the red one and separates it from the picture below.
void slash(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -38, -38);
    cairo_line_to(cr, 38, 38);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({0.9, 0.1, 0.15, 1}));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
}

// A calm eye: the lid's almond, a round iris with a highlight and three soft lashes.
void eye(cairo_t* cr) {
    Rgba white = tone({1, 1, 1, 1}), line = tone({0.1, 0.3, 0.35, 1});
    Rgba iris = tone({0.2, 0.62, 0.55, 1});
    cairo_move_to(cr, -42, 4);
    // The control points lie at -30 and 34, but a curve only goes three quarters of the way
    // towards them, so the lids peak at -21.5 and 26.5.
    cairo_curve_to(cr, -20, -30, 20, -30, 42, 4);
    cairo_curve_to(cr, 20, 34, -20, 34, -42, 4);
    cairo_close_path(cr);
    fillStroke(cr, white, line, 6);
    circlePath(cr, 0, 4, 15);
    fillStroke(cr, iris, line, 4);
    circlePath(cr, 0, 4, 6);
    setColour(cr, line);
    cairo_fill(cr);
    circlePath(cr, -5, -2, 4);
    setColour(cr, white);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        // The middle lash starts at y = -20, on the upper lid. The outer two start 3 lower because
        // the lid falls away there, and they lean outwards from x = 17 to 24.
        cairo_move_to(cr, i * 17, -20 + std::abs(i) * 3);
        cairo_line_to(cr, i * 24, -34 + std::abs(i) * 4);
    }
    setColour(cr, line);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The size is in units of the 100 box and is scaled with the rest of the icon.
void textIcon(cairo_t* cr, const char* text, double size) {
    TextStyle t;
    t.size = size;
    t.outline = tone({0.3, 0.1, 0.3, 1});
    t.outlineWidth = 5;
    drawText(cr, text, 0, 0, t);
}

void door(cairo_t* cr) {
    roundedRect(cr, -30, -40, 44, 80, 5);
    fillStroke(cr, tone({0.85, 0.55, 0.3, 1}), tone({0.4, 0.2, 0.08, 1}), 4);
    circlePath(cr, 6, 2, 4);
    setColour(cr, tone({1, 0.85, 0.3, 1}));
    cairo_fill(cr);
    // Shaft and head are separate lines in one path, so both get the dark stroke before the white
    // one. The arrow starts on the door and passes its right edge at x = 14, pointing outwards.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 30, 0);
    cairo_move_to(cr, 20, -12);
    cairo_line_to(cr, 36, 0);
    cairo_line_to(cr, 20, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, tone({0.35, 0.1, 0.3, 1}));
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void menuLines(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The bars are 24 apart and their dark strokes 17 wide, which leaves a gap of 7 between them.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -30, i * 24);
        cairo_line_to(cr, 30, i * 24);
    }
    setColour(cr, tone({0.35, 0.15, 0.4, 1}));
    cairo_set_line_width(cr, 17);
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
}

void cross(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -26, -26);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, -26);
    cairo_line_to(cr, -26, 26);
    setColour(cr, tone({0.5, 0.05, 0.1, 1}));
    cairo_set_line_width(cr, 22);
    // Both diagonals are in the path, so all the dark is laid before any white. Drawn one by one,
    // the second bar's border would cut across the first.
    cairo_stroke_preserve(cr);
    setColour(cr, tone({1, 1, 1, 1}));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
}

void awning(cairo_t* cr) {
    roundedRect(cr, -36, -4, 72, 44, 4);  // stall
    fillStroke(cr, tone({1, 0.93, 0.8, 1}), tone({0.5, 0.25, 0.1, 1}), 4);
    roundedRect(cr, -14, 10, 28, 30, 3);
    fillStroke(cr, tone({0.6, 0.35, 0.15, 1}), tone({0.4, 0.2, 0.08, 1}), 3);
    for (int i = 0; i < 5; ++i) {  // striped awning with scalloped edge
        // Five strips of 17.6 make up the full 88, from -44 to 44.
        double x0 = -44 + i * 17.6;
        cairo_move_to(cr, x0 + 6, -38);
        cairo_line_to(cr, x0 + 11.6, -38);
        cairo_line_to(cr, x0 + 17.6, -8);
        // The half circle runs from the strip's right edge down and round to its left edge, ending
        // at y = 0.8; closing the path then goes back up to the top.
        cairo_arc(cr, x0 + 8.8, -8, 8.8, 0, M_PI);
        cairo_close_path(cr);
        setColour(cr, tone(i % 2 ? Rgba{1, 1, 1, 1} : Rgba{1, 0.3, 0.45, 1}));
        cairo_fill_preserve(cr);
        setColour(cr, tone({0.55, 0.1, 0.2, 1}));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void wheel(cairo_t* cr) {
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, 0, 0);
        // With the centre as the current point, the arc adds a straight line to its start, and
        // closing the path completes a wedge of 45 degrees.
        cairo_arc(cr, 0, 0, 40, i * M_PI / 4, (i + 1) * M_PI / 4);
        cairo_close_path(cr);
        // Odd wedges are cream. Even ones take candy colours 0, 1, 3 and 4: the comparison adds
        // one from i = 4 on, so colour 2 is left out.
        setColour(cr, tone(i % 2 ? Rgba{1, 1, 0.9, 1} : candyColour(i / 2 + (i / 2 > 1))));
        cairo_fill(cr);
    }
    circlePath(cr, 0, 0, 40);
    setColour(cr, tone({0.85, 0.5, 0.05, 1}));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // The studs sit on the rim, at the borders between the wedges.
        circlePath(cr, std::cos(i * M_PI / 4) * 40, std::sin(i * M_PI / 4) * 40, 3);
        setColour(cr, tone({1, 1, 0.7, 1}));
        cairo_fill(cr);
    }
    circlePath(cr, 0, 0, 8);
    fillStroke(cr, tone({1, 0.85, 0.3, 1}), tone({0.6, 0.35, 0.05, 1}), 3);
    // Drawn last so that it hangs over the rim: the tip at -32 reaches inside the ring, whose
    // inner edge is at 36.5.
    cairo_move_to(cr, -8, -50);  // pointer
    cairo_line_to(cr, 8, -50);
    cairo_line_to(cr, 0, -32);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 0.25, 0.3, 1}), tone({0.5, 0.05, 0.1, 1}), 3);
}

void refresh(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outlines of both arrows are finished before any white is laid, so no dark edge falls on
    // a white arrow.
    for (int pass = 0; pass < 2; ++pass) {
        setColour(cr, pass ? tone({1, 1, 1, 1}) : tone({0.1, 0.35, 0.6, 1}));
        cairo_set_line_width(cr, pass ? 9 : 16);
        for (int k = 0; k < 2; ++k) {
            cairo_new_path(cr);
            // The arrows start half a turn apart and each sweeps 2.3 radians, which leaves about
            // 0.84 before the next one for the head.
            double a0 = k * M_PI + 0.3;
            cairo_arc(cr, 0, 0, 30, a0, a0 + 2.3);
            cairo_stroke(cr);
            double ax = std::cos(a0 + 2.3) * 30, ay = std::sin(a0 + 2.3) * 30;
            // (tx, ty) is the unit direction of travel at the arc's end (ax, ay). The tip lies 14
            // ahead, the two back corners 13 to either side and 2 behind. For k = 0 the arc ends
            // near (-25.7, 15.5) and the tip is near (-32.9, 3.5).
            double tx = -std::sin(a0 + 2.3), ty = std::cos(a0 + 2.3);
            cairo_move_to(cr, ax + tx * 14, ay + ty * 14);
            cairo_line_to(cr, ax + ty * 13 - tx * 2, ay - tx * 13 - ty * 2);
            cairo_line_to(cr, ax - ty * 13 - tx * 2, ay + tx * 13 - ty * 2);
            cairo_close_path(cr);
            if (pass) {
                cairo_fill(cr);
            } else {
                // A stroke of 7 adds 3.5 around the head, the same border the arc gets from 16
                // against 9.
                cairo_set_line_width(cr, 7);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
                // Back to the arc's width, since the second arrow of this pass is still to come.
                cairo_set_line_width(cr, 16);
            }
        }
    }
}

void play(cairo_t* cr) {
    cairo_move_to(cr, -22, -32);
    cairo_line_to(cr, 34, 0);
    cairo_line_to(cr, -22, 32);
    cairo_close_path(cr);
    fillStroke(cr, tone({1, 1, 1, 1}), tone({0.2, 0.45, 0.1, 1}), 7);
}

void candyIcon(cairo_t* cr, int colour, CandyKind kind) {
    drawCandy(cr, colour, kind, 0, 0, 86);
    // The candy's colours are not chosen here, so tone() cannot be applied to them. A translucent
    // grey disc of radius 48 is laid over the candy instead.
    if (greyNow()) {
        circlePath(cr, 0, 0, 48);
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.62, 0.6);
        cairo_fill(cr);
    }
}

void magic(cairo_t* cr) {  // a special candy appearing: pre-level booster 1005
    candyIcon(cr, 4, CandyKind::RowClearer);
    for (int i = 0; i < 3; ++i) {
        // The stars shrink as they go down: centres (30, -34), (24, -30) and (18, -10), with radii
        // 10, 8 and 6. They come after the candy's grey veil and are greyed by tone() instead.
        starPath(cr, 30 - i * 6, -34 + i * 12 - (i == 1 ? 8 : 0), 10 - i * 2, 0.35, 4);
        setColour(cr, tone({1, 1, 0.6, 1}));
        cairo_fill_preserve(cr);
        setColour(cr, tone({0.9, 0.55, 0.05, 1}));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void sadCandy(cairo_t* cr) {
    drawCandy(cr, 4, CandyKind::Plain, 0, 0, 92);
    for (int side = -1; side <= 1; side += 2) {
        circlePath(cr, side * 15, -6, 7);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The pupil sits 2 lower than the white, so the candy looks down.
        circlePath(cr, side * 15, -4, 3.5);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.15);
        cairo_fill(cr);
        // The brows are 4 higher at the inner end than at the outer, which gives the sad look.
        // They use the pupil's dark colour, and so does the mouth after the loop.
        cairo_move_to(cr, side * 8, -20);
        cairo_line_to(cr, side * 22, -16);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // These angles cover the upper part of the circle, so the mouth's ends hang down in a frown.
    cairo_arc(cr, 0, 26, 12, M_PI + 0.5, 2 * M_PI - 0.5);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 24, 2);  // a tear
    cairo_curve_to(cr, 18, 14, 22, 20, 26, 20);
    cairo_curve_to(cr, 30, 20, 34, 14, 24, 2);
    cairo_set_source_rgb(cr, 0.7, 0.9, 1);
    cairo_fill(cr);
}

}  // namespace artgen::icon
