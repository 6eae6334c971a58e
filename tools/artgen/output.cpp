/*
 * Saves finished cairo surfaces, tests whether they contain anything visible, and composes the
 * contact sheet. The sheet is built from thumbnails on a checkerboard, each with a label, beside
 * the joined map, and is then saved through the same writer as single pictures. Failures come back
 * as false with a message in the error string. Surfaces passed in stay with the caller; only the
 * sheet's own surface is created and destroyed here.
 */
#include "output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "paint.h"

namespace artgen {

namespace {

// The length test must come first, because the unsigned subtraction would wrap for a shorter
// string. The match is case-sensitive, so ".JPG" does not count as ".jpg".
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool writePicture(cairo_surface_t* surface, const std::string& file, std::string& error) {
    // Cairo may still hold pending drawing; flushing is required before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    // Cairo stores colour premultiplied by alpha, so dropping the alpha byte makes translucent
    // areas look as if laid over black.
    if (endsWith(file, ".jpg")) {
        // Cairo only writes PNG; the JPEG encoder of SDL_image takes the pixels as XRGB.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface),
            SDL_PIXELFORMAT_RGB888);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        int rc = IMG_SaveJPG(s, file.c_str(), 92);
        // The SDL surface only borrows cairo's pixels, so freeing it leaves the picture intact.
        SDL_FreeSurface(s);
        if (rc != 0) {
            error = std::string("JPEG encoder: ") + SDL_GetError();
            return false;
        }
        return true;
    }
    cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        error = std::string("PNG writer: ") + cairo_status_to_string(st);
        return false;
    }
    return true;
}

bool hasInk(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    // Other formats carry no alpha in the top byte, so the test below would mean nothing; they
    // count as having ink.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return true;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        // Stride is in bytes and may exceed four times the width, so rows are found on the byte
        // pointer before the cast.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

namespace {

constexpr int kColumns = 8, kCellW = 184, kCellH = 176, kThumbW = 172, kThumbH = 134;
constexpr int kHeader = 60, kMapScale = 4;  // joined map shown at a quarter size

// Clipping trims the 8 pixel squares at the right and bottom edges when the area is not a multiple
// of 8.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = (i + j) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void thumbnail(cairo_t* cr, const SheetEntry& e, double x, double y) {
    int w = cairo_image_surface_get_width(e.surface), h = cairo_image_surface_get_height(e.surface);
    double k = std::min(double(kThumbW) / w, double(kThumbH) / h);
    // Enlarging is limited to pictures of at most 64 by 64, which get exactly 2x; a 100 by 50 one
    // stays at 1x.
    if (k > 1) k = std::min(k, (w <= 64 && h <= 64) ? 2.0 : 1.0);  // small ones at 2x
    double tw = w * k, th = h * k;
    double tx = x + (kCellW - tw) / 2, ty = y + 6 + (kThumbH - th) / 2;
    checker(cr, tx, ty, tw, th);
    cairo_save(cr);
    // Moving before scaling keeps the position in sheet pixels.
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, e.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle t;
    t.size = 12;
    t.bold = false;
    t.fill = {0.15, 0.15, 0.2, 1};
    t.outlineWidth = 0;
    t.maxWidth = kCellW - 6;
    std::string label = e.name + "  " + std::to_string(w) + "×" + std::to_string(h);
    drawText(cr, label, x + kCellW / 2.0, y + kThumbH + 22, t);
}

}  // namespace

bool writeContactSheet(const std::vector<SheetEntry>& entries,
                       const std::vector<cairo_surface_t*>& mapTiles, const std::string& file,
                       std::string& error) {
    // Rounds up: 9 entries give 2 rows, 8 give 1 and none give 0.
    int rows = int((entries.size() + kColumns - 1) / kColumns);
    int mapW = 1200 / kMapScale, mapH = 4000 / kMapScale;
    int width = kColumns * kCellW + mapW + 40;
    int height = std::max(kHeader + rows * kCellH, kHeader + mapH + 40) + 10;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    // A new surface starts black, so the page is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    TextStyle title;
    title.size = 28;
    title.fill = {0.3, 0.1, 0.35, 1};
    title.outlineWidth = 0;
    title.align = -1;
    drawText(cr, "Temko Candy · " + std::to_string(entries.size()) + " pictures", 16, 30, title);
    for (size_t i = 0; i < entries.size(); ++i) {
        double x = (i % kColumns) * kCellW, y = kHeader + (i / kColumns) * kCellH;
        thumbnail(cr, entries[i], x, y);
    }
    double mx = kColumns * kCellW + 20, my = kHeader;
    title.size = 16;
    drawText(cr, "images/map_1..30.jpg joined (1/4 size)", mx, my - 10, title);
    for (size_t n = 0; n < mapTiles.size(); ++n) {
        // A null tile leaves a gap, and the later tiles keep their places.
        if (!mapTiles[n]) continue;
        // Tiles run left to right and upwards from the bottom: tile 0 lands 900 below the map's
        // top edge, tile 29 in the top row at the right.
        int col = int(n % 3), row = int(n / 3);
        cairo_save(cr);
        cairo_translate(cr, mx + col * 400.0 / kMapScale,
                        my + mapH - (row + 1) * 400.0 / kMapScale);
        cairo_scale(cr, 1.0 / kMapScale, 1.0 / kMapScale);
        cairo_set_source_surface(cr, mapTiles[n], 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // The result is held so that the sheet is freed on failure too.
    bool ok = writePicture(sheet, file, error);
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace artgen
