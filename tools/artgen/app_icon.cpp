/*
 * Draws the application icon with cairo and saves it as a PNG for each listed size. writeAppIcons
 * takes the sizes in turn: it makes the directory, draws on a new surface and passes that to
 * writePicture. Every size is drawn afresh and not scaled down from a larger one. The first
 * failure ends the run, and the icons written before it stay on disk.
 */
#include "app_icon.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "candy.h"
#include "output.h"
#include "paint.h"

namespace artgen {
namespace {

// One icon of `size` pixels. Small icons keep only the tile and the candy, with the
// candy larger, so it still reads at 16 pixels.
void drawAppIcon(cairo_t* cr, int size) {
    const double s = size;
    // 16, 24 and 32 count as small; 48 already gets the full picture.
    const bool small = size < 48;
    const double margin = small ? s * 0.03 : s * 0.06;
    const double side = s - 2 * margin;
    const double radius = side * 0.22;
    roundedRect(cr, margin, margin, side, side, radius);
    setVertical(cr, margin, margin + side, Rgba{1.0, 0.62, 0.82, 1}, Rgba{0.86, 0.2, 0.55, 1});
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.08, 0.32, 1);
    // 2% of 16 pixels would be 0.32, so the outline is held at one pixel or more.
    cairo_set_line_width(cr, std::max(1.0, s * 0.02));
    cairo_stroke(cr);
    if (!small) glossBox(cr, margin, margin, side, side, radius, 0.45);
    if (small) {
        drawCandy(cr, 0, CandyKind::Plain, s * 0.5, s * 0.52, side * 0.86);
        return;
    }
    // A striped candy in front of a colour bomb, with a sparkle: the board's best moment.
    drawColourBomb(cr, s * 0.68, s * 0.66, side * 0.42);
    drawCandy(cr, 0, CandyKind::RowClearer, s * 0.43, s * 0.45, side * 0.66);
    starPath(cr, s * 0.79, s * 0.24, s * 0.075, 0.4, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 0.95);
    cairo_fill(cr);
}

}  // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

bool writeAppIcons(const std::string& id, const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    for (int size : appIconSizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        fs::path file = fs::path(dir) / name / "apps" / (id + ".png");
        std::error_code ec;
        // A directory that already exists is no error, so the icons can be written again over old
        // ones.
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        drawAppIcon(cr, size);
        cairo_destroy(cr);
        bool ok = writePicture(surface, file.string(), error);
        // Released before the result is looked at, so the failure path does not leak it.
        cairo_surface_destroy(surface);
        if (!ok) {
            error = "icon " + name + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace artgen
