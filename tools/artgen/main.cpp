// artgen: draws every picture of the game into the resources folder, and a contact sheet.
//
//   artgen --list assets/art/manifest-pictures.txt --describe assets/art/pictures.txt
//          --out build/resources --sheet build/contact-sheet.png --stamp <file>
//   artgen --app-icon <application id> --out build/icons/hicolor --stamp <file>
//
// Pictures are drawn into <out>/.artgen-partial and moved into place only once all of them
// are written; the stamp is written last, so a failed run never looks complete to the build.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_icon.h"
#include "desc.h"
#include "output.h"
#include "paint.h"
#include "styles.h"
#include "worldmap.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Turns the picture list and the descriptions into image files, or writes the application icons
// when --app-icon is given. For pictures, main reads and matches both inputs, draws the world map
// once, draws each picture on its own surface and writes it, moves the files into place, and then
// makes the optional contact sheet and the stamp. The surfaces stay in memory until the sheet is
// done, because it is built from them. Steps report failure through a shared error text, and main
// passes that to fail(), which gives exit code 1.
struct Options {
    std::string list, describe, out, sheet, stamp, appIcon;
};

bool parseArgs(int argc, char** argv, Options& o) {
    std::map<std::string, std::string*> flags = {{"--list", &o.list},   {"--describe", &o.describe},
                                                 {"--out", &o.out},     {"--sheet", &o.sheet},
                                                 {"--stamp", &o.stamp}, {"--app-icon", &o.appIcon}};
    // Arguments are taken in pairs of flag and value. An unknown flag ends the parse, and a
    // repeated one overwrites the earlier value.
    for (int i = 1; i + 1 < argc; i += 2) {
        auto it = flags.find(argv[i]);
        if (it == flags.end()) return false;
        *it->second = argv[i + 1];
    }
    // The icon mode needs only --out besides its own flag; the picture mode needs the list, the
    // descriptions and --out.
    if (!o.appIcon.empty()) return !o.out.empty();
    return !o.list.empty() && !o.describe.empty() && !o.out.empty();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return 1;
}

// Pairs every required picture with its one description; reports the first mismatch.
bool match(const std::vector<Required>& required, const std::vector<Description>& descs,
           std::map<std::string, const Description*>& byPath, std::string& error) {
    for (const Description& d : descs) {
        if (byPath.count(d.path)) {
            error = d.path + ": described twice (line " + std::to_string(d.line) + ")";
            return false;
        }
        // The map points into descs, so that vector must stay alive and unchanged for as long as
        // byPath is used.
        byPath[d.path] = &d;
    }
    std::set<std::string> wanted;
    for (const Required& r : required) {
        wanted.insert(r.path);
        if (!byPath.count(r.path)) {
            error = r.path + ": required but not described";
            return false;
        }
    }
    // The opposite check: a description nobody asked for is an error too. After it, the list and
    // the descriptions name the same paths, which drawAll relies on when it looks up byPath
    // without testing for null.
    for (const Description& d : descs)
        if (!wanted.count(d.path)) {
            error = d.path + ": described but not in the picture list";
            return false;
        }
    return true;
}

// Holds the surface as a plain pointer and does not free it; main destroys the surfaces once the
// sheet is written.
struct Drawn {
    std::string path;
    cairo_surface_t* surface;
};

// Draws one picture; on failure returns null with `error` naming the reason.
cairo_surface_t* draw(const Required& r, const Description& d, cairo_surface_t* worldMap,
                      const std::string& source, std::string& error) {
    // The length test keeps size() - 4 from wrapping round on short paths. A .jpg gets a surface
    // without alpha, other pictures a transparent one.
    bool opaque = r.path.size() > 4 && r.path.compare(r.path.size() - 4, 4, ".jpg") == 0;
    cairo_surface_t* s = cairo_image_surface_create(
        opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, r.width, r.height);
    Canvas canvas{cairo_create(s), r.width, r.height, worldMap};
    if (opaque) {
        // A new surface starts out all zero, which is black without alpha, so it is painted white
        // first.
        cairo_set_source_rgb(canvas.cr, 1, 1, 1);
        cairo_paint(canvas.cr);
    }
    try {
        drawPicture(canvas, d);
    } catch (const DrawError& e) {
        error = source + " " + e.what();
    }
    // A cairo context keeps its first error, so one look after all the drawing is enough, but it
    // must come before the context is destroyed.
    if (error.empty() && cairo_status(canvas.cr) != CAIRO_STATUS_SUCCESS)
        error = std::string("drawing: ") + cairo_status_to_string(cairo_status(canvas.cr));
    cairo_destroy(canvas.cr);
    // Runs only if nothing has failed yet, so the first reason is the one reported.
    if (error.empty() && !hasInk(s)) error = "the drawing left the picture empty";
    if (!error.empty()) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

bool moveIntoPlace(const fs::path& partial, const fs::path& out, const std::vector<Drawn>& drawn,
                   std::string& error) {
    std::error_code ec;
    for (const Drawn& d : drawn) {
        fs::path to = out / d.path;
        fs::create_directories(to.parent_path(), ec);
        fs::rename(partial / d.path, to, ec);
        // One test serves both calls: if the folder could not be made, the rename into it fails as
        // well.
        if (ec) {
            error = d.path + ": cannot move into place: " + ec.message();
            return false;
        }
    }
    fs::remove_all(partial, ec);
    return true;
}

// Draws every required picture and writes it under `partial`; on failure names the picture.
bool drawAll(const Options& o, const std::vector<Required>& required,
             std::map<std::string, const Description*>& byPath, cairo_surface_t* worldMap,
             const fs::path& partial, std::vector<Drawn>& drawn, std::string& error) {
    std::string source = fs::path(o.describe).filename().string();
    std::error_code ec;
    for (const Required& r : required) {
        cairo_surface_t* s = draw(r, *byPath[r.path], worldMap, source, error);
        fs::path file = partial / r.path;
        if (s) {
            // Stored before the file is written, so main releases the surface even if the write
            // fails.
            drawn.push_back({r.path, s});
            fs::create_directories(file.parent_path(), ec);
            if (ec) error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        }
        // When draw() returned null the error is already set, so a null surface is not passed on
        // to the writer.
        if (error.empty()) writePicture(s, file.string(), error);
        if (!error.empty()) {
            error = "failed writing " + r.path + ": " + error;
            return false;
        }
    }
    return true;
}

bool writeSheet(const std::string& sheet, const std::vector<Drawn>& drawn, std::string& error) {
    std::vector<SheetEntry> entries;
    // A tile stays null when its map picture is not among those drawn.
    std::vector<cairo_surface_t*> tiles(30, nullptr);
    for (const Drawn& d : drawn) {
        entries.push_back({d.path, d.surface});
        int n = 0;
        // The number in the name counts from 1 and the tiles from 0: images/map_7.jpg fills
        // tiles[6].
        if (std::sscanf(d.path.c_str(), "images/map_%d.jpg", &n) == 1 && n >= 1 && n <= 30)
            tiles[n - 1] = d.surface;
    }
    std::string tmp = sheet + ".partial";
    std::error_code ec;
    // The sheet is written under a temporary name and renamed only on success, so a failed write
    // does not replace an earlier sheet.
    if (writeContactSheet(entries, tiles, tmp, error)) fs::rename(tmp, sheet, ec);
    if (ec) error = ec.message();
    if (!error.empty()) error = "failed writing the contact sheet " + sheet + ": " + error;
    return error.empty();
}

// The caller owns the surface returned. It is drawn once and lent to every picture's canvas.
cairo_surface_t* drawMap() {
    cairo_surface_t* map = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMapWidth, kMapHeight);
    cairo_t* cr = cairo_create(map);
    drawWorldMap(cr);
    cairo_destroy(cr);
    return map;
}

// The application icons in every size, then the stamp.
int drawAppIcons(const Options& o) {
    std::error_code ec;
    // The old stamp goes first, so a run that fails while writing the icons leaves none behind. A
    // missing stamp is no error.
    if (!o.stamp.empty()) fs::remove(o.stamp, ec);
    std::string error;
    if (!writeAppIcons(o.appIcon, o.out, error)) return fail(error);
    if (!o.stamp.empty()) {
        std::ofstream stamp(o.stamp);
        stamp << appIconSizes().size() << " icons\n";
        if (!stamp) return fail("cannot write the stamp " + o.stamp);
    }
    std::printf("artgen: %zu application icons in %s\n", appIconSizes().size(), o.out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    Options o;
    if (!parseArgs(argc, argv, o))
        return fail(
            "usage: artgen --list FILE --describe FILE --out DIR [--sheet PNG] "
            "[--stamp FILE]\n       artgen --app-icon ID --out DIR [--stamp FILE]");
    // The stamp is removed before drawing: a folder there would go with it.
    std::error_code ec;
    if (!o.stamp.empty() && fs::is_directory(o.stamp, ec))
        return fail("the stamp " + o.stamp + " is a folder, not a file");
    if (!o.appIcon.empty()) return drawAppIcons(o);
    std::vector<Required> required;
    std::vector<Description> descs;
    std::map<std::string, const Description*> byPath;
    std::string error;
    // The checks stop at the first failure, and they all come before the old stamp or the output
    // folder is touched, so bad input leaves the earlier results as they were.
    if (!readRequiredList(o.list, required, error) || !readDescriptions(o.describe, descs, error) ||
        !match(required, descs, byPath, error) || !checkCaptionFont(error))
        return fail(error);

    if (!o.stamp.empty()) fs::remove(o.stamp, ec);
    fs::path out(o.out), partial = out / ".artgen-partial";
    // Clears what an interrupted run may have left in the partial folder.
    fs::remove_all(partial, ec);
    cairo_surface_t* worldMap = drawMap();
    std::vector<Drawn> drawn;
    // Each step runs only if the one before it succeeded, and the sheet is skipped when no --sheet
    // was given.
    bool ok = drawAll(o, required, byPath, worldMap, partial, drawn, error) &&
              moveIntoPlace(partial, out, drawn, error) &&
              (o.sheet.empty() || writeSheet(o.sheet, drawn, error));
    // The clean-up comes before the result is tested, so it happens after a failure too.
    for (Drawn& d : drawn) cairo_surface_destroy(d.surface);
    cairo_surface_destroy(worldMap);
    fs::remove_all(partial, ec);
    if (!ok) return fail(error);

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!o.stamp.empty()) {
        std::ofstream stamp(o.stamp);
        stamp << required.size() << " pictures\n";
        if (!stamp) return fail("cannot write the stamp " + o.stamp);
    }
    std::printf("artgen: %zu pictures in %.1f s\n", required.size(), seconds);
    return 0;
}
