// Writes the board's particle files (property-list emitters).
//
//   candy-fxgen OUT_DIR      e.g. build/resources/effects
//
// Files are written into a scratch folder inside OUT_DIR and moved into place only
// when all of them were written, so a failure never leaves a half-made set behind.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "effects.h"
#include "texture.h"

namespace fs = std::filesystem;
using namespace fxgen;

namespace {

// Writes four significant digits: 57 particles over 0.45 s give a rate of 126.667, written as
// 126.7. Magnitudes below 1e-9 become 0, which also keeps "-0" out of the file. From 10000 upwards
// %.4g switches to exponent form.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", std::abs(v) < 1e-9 ? 0.0 : v);
    return buf;
}

// The plist body: keys in alphabetical order, numbers as <real> except the integer keys.
std::string plist(const Emitter& e, const std::map<std::string, std::string>& embedded) {
    // The map sorts by key, which alone gives the alphabetical order in the file; the calls below
    // may stand in any order, and a key set twice keeps its last value.
    std::map<std::string, std::string> v;  // key -> element
    auto real = [&](const std::string& k, double x) { v[k] = "<real>" + number(x) + "</real>"; };
    auto integer = [&](const std::string& k, int x) {
        v[k] = "<integer>" + std::to_string(x) + "</integer>";
    };
    auto colour = [&](const std::string& prefix, const Rgba& c) {
        real(prefix + "Red", c.r), real(prefix + "Green", c.g), real(prefix + "Blue", c.b);
        real(prefix + "Alpha", c.a);
    };
    integer("maxParticles", e.maxParticles);
    integer("emitterType", e.emitterType);
    integer("blendFuncSource", e.blendFuncSource);
    integer("blendFuncDestination", e.blendFuncDestination);
    real("duration", e.duration), real("emissionRate", emissionRate(e));
    real("angle", e.angle), real("angleVariance", e.angleVariance);
    real("speed", e.speed), real("speedVariance", e.speedVariance);
    real("gravityx", e.gravityx), real("gravityy", e.gravityy);
    real("radialAcceleration", e.radialAcceleration);
    real("radialAccelVariance", e.radialAccelVariance);
    real("tangentialAcceleration", e.tangentialAcceleration);
    real("tangentialAccelVariance", e.tangentialAccelVariance);
    real("sourcePositionx", 0), real("sourcePositiony", 0);
    real("sourcePositionVariancex", e.sourcePositionVariancex);
    real("sourcePositionVariancey", e.sourcePositionVariancey);
    real("particleLifespan", e.particleLifespan);
    real("particleLifespanVariance", e.particleLifespanVariance);
    real("startParticleSize", e.startParticleSize);
    real("startParticleSizeVariance", e.startParticleSizeVariance);
    real("finishParticleSize", e.finishParticleSize);
    real("finishParticleSizeVariance", e.finishParticleSizeVariance);
    real("rotationStart", e.rotationStart), real("rotationStartVariance", e.rotationStartVariance);
    real("rotationEnd", e.rotationEnd), real("rotationEndVariance", e.rotationEndVariance);
    colour("startColor", e.startColor), colour("startColorVariance", e.startColorVariance);
    colour("finishColor", e.finishColor), colour("finishColorVariance", e.finishColorVariance);
    real("maxRadius", e.maxRadius), real("maxRadiusVariance", e.maxRadiusVariance);
    real("minRadius", e.minRadius), real("minRadiusVariance", e.minRadiusVariance);
    real("rotatePerSecond", e.rotatePerSecond);
    real("rotatePerSecondVariance", e.rotatePerSecondVariance);
    v["textureFileName"] = "<string>" + e.texture + "</string>";
    // at() throws when the texture has no entry, so a new picture name must also be added to the
    // list in main that fills `embedded`.
    v["textureImageData"] = "<string>" + embedded.at(e.texture) + "</string>";

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, element] : v) out << "\t<key>" << key << "</key>\n\t" << element << "\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

// Sets `error` only on failure. The stream is tested after close() because buffered bytes may not
// reach the disk until then; a failed open shows up in the same test, since the stream stays in
// its failed state through the write.
bool writeFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) error = "cannot write " + path.string();
    return static_cast<bool>(f);
}

}  // namespace

// Returns 0 when the set was written or help was asked for, 1 when writing failed and 2 for wrong
// usage. A wrong number of arguments leaves `arg` empty and so ends in the usage text as well.
int main(int argc, char** argv) {
    // An option is never taken for the folder: "./-x" names a folder of that name.
    std::string arg = argc == 2 ? argv[1] : "";
    if (arg.empty() || arg[0] == '-') {
        bool help = arg == "--help" || arg == "-h";
        std::fprintf(help ? stdout : stderr, "usage: %s OUT_DIR\n", argv[0]);
        return help ? 0 : 2;
    }
    fs::path out = argv[1];
    // Lying inside OUT_DIR, the scratch folder is normally on the same file system, which rename
    // needs: it moves a file but does not copy it across file systems.
    fs::path scratch = out / ".fxgen-tmp";
    std::error_code ec;
    // Leftovers of an interrupted run must go first, because the last loop moves whatever it finds
    // in the scratch folder. A folder that doesn't exist is no error here, and the next call sets
    // `ec` afresh.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    std::string current, error;
    // Names the file held in `current`, removes the scratch folder and gives main its exit code,
    // so each failure can be a single return. It reuses `ec`, so a caller must put ec.message()
    // into `why` beforehand, as the rename step does.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "fxgen: failed writing effects/%s: %s\n", current.c_str(),
                     why.c_str());
        fs::remove_all(scratch, ec);
        return 1;
    };
    if (ec) return fail("cannot create " + scratch.string());

    // Each file names the particle picture drawn with the game's art (effects/ext_particle_*)
    // and also carries a picture of its own, so an effect still shows without that file.
    std::map<std::string, std::string> embedded;
    // Each picture is drawn and encoded once, then shared by the effects that name it. The order
    // matters for a reader of the file, who undoes it backwards: base64, then gzip, then PNG.
    for (auto [name, picture] : {std::pair{kDotTexture, softDot(32)}, {kSparkTexture, sparkle(32)}})
        embedded[name] = base64(gzip(encodePng(picture)));
    std::vector<Effect> effects = allEffects();
    for (const Effect& fx : effects) {
        current = fx.path;
        // Tested before plist() runs, because emissionRate divides by the lifespan and a zero
        // there would put "inf" into the file.
        if (fx.emitter.maxParticles <= 0 || fx.emitter.particleLifespan <= 0)
            return fail("an emitter needs particles with a positive lifespan");
        if (!writeFile(scratch / fx.path, plist(fx.emitter, embedded), error)) return fail(error);
    }
    // From here a failure concerns the folder rather than the last effect written, so its name
    // must not appear in the message.
    current = "";
    fs::create_directories(out, ec);
    if (ec) return fail("cannot create " + out.string());
    for (const auto& entry : fs::directory_iterator(scratch)) {
        current = entry.path().filename().string();
        // An older effect of the same name is replaced; files in OUT_DIR with other names stay
        // untouched.
        fs::rename(entry.path(), out / entry.path().filename(), ec);
        if (ec) return fail("cannot move into " + out.string() + ": " + ec.message());
    }
    fs::remove_all(scratch, ec);
    std::printf("fxgen: wrote %zu effects into %s\n", effects.size(), out.c_str());
    return 0;
}
