/*
 * Builds the XML text of one level in memory and returns it, leaving the file writing to the
 * caller. A header is followed by three tile sets and two layers, which hold the board's mask and
 * its candy ids. Ids are written unchanged, so the tile sets' first gids have to agree with the
 * board's constants.
 */
#include "tmx.h"

#include <sstream>

namespace levelgen {
namespace {

// The editor's CSV layout: one row per line, a comma after every tile but the last.
std::string csv(const Board& b, bool candies) {
    std::ostringstream out;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Holes are written as 0 in the candy layer whatever `ids` holds there. Rows are the
            // outer loop although the arrays are indexed column first.
            out << (candies ? (b.isCell(x, y) ? b.ids[x][y] : 0) : b.mask[x][y]);
            // Only cell (8, 8) goes without a comma, so the first eight rows end in one before
            // their newline.
            if (x < kSize - 1 || y < kSize - 1) out << ',';
        }
        out << '\n';
    }
    return out.str();
}

// Values go in unescaped, so names must hold no XML special characters. Sizes have to fit 50-pixel
// tiles: 6 columns give a width of 300.
void tileset(std::ostringstream& out, int firstGid, const char* name, int count, int columns,
             const char* image, int width, int height) {
    out << " <tileset firstgid=\"" << firstGid << "\" name=\"" << name
        << "\" tilewidth=\"50\" tileheight=\"50\" tilecount=\"" << count << "\" columns=\""
        << columns << "\">\n  <image source=\"" << image << "\" width=\"" << width << "\" height=\""
        << height << "\"/>\n </tileset>\n";
}

void layer(std::ostringstream& out, int id, const char* name, const std::string& data) {
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << kSize << "\" height=\""
        << kSize << "\">\n  <data encoding=\"csv\">\n"
        << data << "</data>\n </layer>\n";
}

}  // namespace

std::string levelTmx(const Board& board, int level) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << kSize << "\" height=\"" << kSize
        << "\" tilewidth=\"50\" tileheight=\"50\" infinite=\"0\" nextlayerid=\"3\" "
           "nextobjectid=\"1\">\n"
        << " <properties>\n  <property name=\"level\" type=\"int\" value=\"" << level
        << "\"/>\n </properties>\n";
    tileset(out, 1, "dx", 4, 4, "dx.png", 200, 50);
    tileset(out, kColourBomb, "bomb", 1, 1, "candy_bomb.png", 50, 50);
    tileset(out, kFirstCandy, "candy", 24, 6, "candy.png", 300, 200);
    // Layer ids 1 and 2 go with nextlayerid 3 in the header; another layer would need both
    // changed.
    layer(out, 1, "title", csv(board, false));
    layer(out, 2, "candy", csv(board, true));
    out << "</map>\n";
    return out.str();
}

}  // namespace levelgen
