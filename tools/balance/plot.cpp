/*
 * Draws the win rates of a run into an in-memory surface with SDL and saves it as a PNG.
 * `writePlot` maps levels to x and percentages to y, then paints from back to front: grid, axes,
 * the goal and curve lines, and last the series with their legend. All drawing goes through
 * `Canvas`, which builds lines out of small filled squares. The rows must come in ascending level
 * order, as `summarise` returns them, because the first and last row set the x axis. Without a
 * usable font the plot is still written, only without words.
 */
#include "tools/balance/plot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/ui/label.h"

namespace balance {
namespace {

constexpr int kWidth = 1200, kHeight = 560;
// The margins leave a plot area of 1100 by 450 pixels, from x 70 to 1170 and y 50 to 500.
constexpr int kLeft = 70, kRight = 30, kTop = 50, kBottom = 60;

struct Colour {
    Uint8 r, g, b;
};

// Borrows the surface and never frees it, so the surface must outlive the canvas.
class Canvas {
  public:
    explicit Canvas(SDL_Surface* s) : s_(s) {}

    void fill(int x, int y, int w, int h, Colour c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(s_, &r, SDL_MapRGB(s_->format, c.r, c.g, c.b));
    }
    // A line `width` pixels thick; every `dash` pixels it pauses as long (0: solid).
    void line(double x0, double y0, double x1, double y1, int width, Colour c, int dash = 0) {
        double length = std::hypot(x1 - x0, y1 - y0);
        // About one square per pixel of length, so slanted lines have no gaps. At least one step
        // keeps the division below valid when both ends coincide.
        int steps = std::max(1, static_cast<int>(length));
        for (int i = 0; i <= steps; ++i) {
            // With a dash of 6, steps 0-5 are drawn, 6-11 left out, 12-17 drawn again.
            if (dash > 0 && (i / dash) % 2 == 1) continue;
            double t = double(i) / steps;
            int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)) - width / 2;
            int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t)) - width / 2;
            fill(x, y, width, width, c);
        }
    }
    // Text with its left edge (align 0), centre (1) or right edge (2) at x, its middle at y.
    void text(TTF_Font* font, const std::string& words, int x, int y, int align, Colour c) {
        // A missing font or a text that cannot be rendered is passed over, so labels never make
        // the plot fail.
        if (!font) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, words.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!t) return;
        SDL_Rect r{x - (align == 1 ? t->w / 2 : align == 2 ? t->w : 0), y - t->h / 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s_, &r);
        SDL_FreeSurface(t);
    }

  private:
    SDL_Surface* s_;
};

struct Series {
    PlayerKind player;
    int stars;  // 1 or 3
    const char* label;
    Colour colour;
    int width;
    int dash;
};

}  // namespace

bool writePlot(const std::vector<LevelRow>& rows, const std::string& path, std::string* error) {
    if (rows.empty()) {
        *error = "no level was played";
        return false;
    }
    // The deleter frees the surface on every way out, the early error returns included.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    if (!surface) {
        *error = SDL_GetError();
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        *error = std::string("cannot start the font engine: ") + TTF_GetError();
        return false;
    }
    // A font file can hold several faces; `fontFileFor` sets the index of the right one, which has
    // to be passed on when opening.
    int face = 0;
    std::string fontFile = engine::Label::fontFileFor("Arial", "0", &face);
    TTF_Font* font = fontFile.empty() ? nullptr : TTF_OpenFontIndex(fontFile.c_str(), 15, face);
    TTF_Font* title = fontFile.empty() ? nullptr : TTF_OpenFontIndex(fontFile.c_str(), 19, face);

    Canvas c(surface.get());
    const Colour paper{255, 255, 255}, grid{225, 225, 230}, ink{40, 40, 50}, goal{200, 60, 60},
        curve{60, 160, 80};
    c.fill(0, 0, kWidth, kHeight, paper);
    int first = rows.front().level, last = rows.back().level;
    double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // A run of one level has no width to divide by, so its points go in the middle of the plot.
    // Otherwise the first level lies on the left edge and the last on the right.
    auto px = [&](double level) {
        return kLeft + (last == first ? plotW / 2 : (level - first) * plotW / (last - first));
    };
    // Surface y grows downwards, hence the reversal: 100 % is y 50, 80 % is y 140 and 0 % is y
    // 500.
    auto py = [&](double percent) { return kTop + plotH * (1.0 - percent / 100.0); };

    for (int p = 0; p <= 100; p += 20) {
        c.line(kLeft, py(p), kWidth - kRight, py(p), 1, grid);
        c.text(font, std::to_string(p) + " %", kLeft - 8, static_cast<int>(py(p)), 2, ink);
    }
    // Levels 1 to 100 get marks at 1, 10, 20 and so on; levels 1 to 20 at 1, 5, 10, 15 and 20. The
    // first level is marked even if it is no multiple.
    int tick = last - first >= 50 ? 10 : last - first >= 10 ? 5 : 1;
    for (int l = first; l <= last; ++l) {
        if (l != first && l % tick != 0) continue;
        c.line(px(l), kTop, px(l), kTop + plotH, 1, grid);
        c.text(font, std::to_string(l), static_cast<int>(px(l)),
               kTop + static_cast<int>(plotH) + 14, 1, ink);
    }
    c.line(kLeft, kTop + plotH, kWidth - kRight, kTop + plotH, 2, ink);
    c.line(kLeft, kTop, kLeft, kTop + plotH, 2, ink);
    c.line(kLeft, py(100 * kGoalWinShare), kWidth - kRight, py(100 * kGoalWinShare), 2, goal, 6);
    // Two end points are enough because `curveTarget` is linear over the levels of the game.
    c.line(px(first), py(curveTarget(first)), px(last), py(curveTarget(last)), 2, curve, 10);
    c.text(font, "level", kLeft + static_cast<int>(plotW / 2), kHeight - 18, 1, ink);
    c.text(title, "Seeds won per level", kLeft, 22, 0, ink);

    const Series series[] = {
        {PlayerKind::kStrong, 1, "strong player, 1 star", {30, 100, 200}, 3, 0},
        {PlayerKind::kStrong, 3, "strong player, 3 stars", {120, 170, 235}, 2, 0},
        {PlayerKind::kHint, 1, "hint player, 1 star", {235, 140, 20}, 3, 0},
        {PlayerKind::kHint, 3, "hint player, 3 stars", {245, 200, 120}, 2, 0},
    };
    int legendX = kWidth - kRight - 850;
    for (const Series& s : series) {
        bool any = false;
        double lx = 0, ly = 0;
        for (const LevelRow& r : rows) {
            const PlayerSummary& p = r.of(s.player);
            // A level this player did not play gets no point, and the line runs on from the last
            // level played to the next.
            if (p.games == 0) continue;
            double x = px(r.level), y = py(p.win[s.stars - 1]);
            if (any) c.line(lx, ly, x, y, s.width, s.colour, s.dash);
            c.fill(static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5, s.colour);
            lx = x, ly = y, any = true;
        }
        c.line(legendX, 22, legendX + 24, 22, s.width, s.colour, s.dash);
        c.text(font, s.label, legendX + 30, 22, 0, ink);
        legendX += 175;
    }
    c.line(legendX, 22, legendX + 24, 22, 2, goal, 6);
    c.text(font, "goal", legendX + 30, 22, 0, ink);
    legendX += 70;
    c.line(legendX, 22, legendX + 24, 22, 2, curve, 10);
    c.text(font, "curve", legendX + 30, 22, 0, ink);

    // The fonts are closed before saving, so a failed save needs no clean-up of its own.
    if (font) TTF_CloseFont(font);
    if (title) TTF_CloseFont(title);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace balance
