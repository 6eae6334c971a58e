/*
 * Reads a particle effect from property-list XML into a ParticleConfig. The parser walks the
 * dictionary's children as key and value pairs and hands each pair to readEntry, which stores text
 * itself, passes numbers on to setNumber and ignores keys it does not know. Numbers are
 * range-checked, then stored through tables that map key names to members. The first bad entry
 * stops the parse with a message in `error`, and the caller's config is written only when
 * everything has passed.
 */
#include "engine/assets/particle_config.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/assets/tmx_decode.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// More would only ever come from a damaged file; every effect of the game stays far below.
constexpr int kMaxParticles = 10000;

using FloatField = float ParticleConfig::*;

// Maps a key to the float member it sets, so a new plain float setting needs only a row here: both
// readEntry and setNumber look keys up in this table. The two acceleration variances are listed
// under two spellings each; if a file has both, the later entry wins.
const std::map<std::string, FloatField>& floatFields() {
    using C = ParticleConfig;
    static const std::map<std::string, FloatField> fields = {
        {"duration", &C::duration},
        {"angle", &C::angle},
        {"angleVariance", &C::angleVariance},
        {"particleLifespan", &C::lifespan},
        {"particleLifespanVariance", &C::lifespanVariance},
        {"startParticleSize", &C::startSize},
        {"startParticleSizeVariance", &C::startSizeVariance},
        {"finishParticleSize", &C::finishSize},
        {"finishParticleSizeVariance", &C::finishSizeVariance},
        {"rotationStart", &C::rotationStart},
        {"rotationStartVariance", &C::rotationStartVariance},
        {"rotationEnd", &C::rotationEnd},
        {"rotationEndVariance", &C::rotationEndVariance},
        {"sourcePositionx", &C::sourceX},
        {"sourcePositiony", &C::sourceY},
        {"sourcePositionVariancex", &C::sourceVarianceX},
        {"sourcePositionVariancey", &C::sourceVarianceY},
        {"gravityx", &C::gravityX},
        {"gravityy", &C::gravityY},
        {"speed", &C::speed},
        {"speedVariance", &C::speedVariance},
        {"radialAcceleration", &C::radialAcceleration},
        {"radialAccelVariance", &C::radialAccelerationVariance},
        {"radialAccelerationVariance", &C::radialAccelerationVariance},
        {"tangentialAcceleration", &C::tangentialAcceleration},
        {"tangentialAccelVariance", &C::tangentialAccelerationVariance},
        {"tangentialAccelerationVariance", &C::tangentialAccelerationVariance},
        {"maxRadius", &C::maxRadius},
        {"maxRadiusVariance", &C::maxRadiusVariance},
        {"minRadius", &C::minRadius},
        {"minRadiusVariance", &C::minRadiusVariance},
        {"rotatePerSecond", &C::rotatePerSecond},
        {"rotatePerSecondVariance", &C::rotatePerSecondVariance},
    };
    return fields;
}

// The colour keys: startColorRed, startColorVarianceAlpha, finishColorGreen, ...
float* colorField(ParticleConfig& c, const std::string& key) {
    // The longer prefixes must come first, because the first match decides.
    // "startColorVarianceRed" also begins with "startColor"; tested against that first, it would
    // leave "VarianceRed", match no channel and be ignored.
    static const std::pair<const char*, ParticleColor ParticleConfig::*> groups[] = {
        {"startColorVariance", &ParticleConfig::startColorVariance},
        {"finishColorVariance", &ParticleConfig::finishColorVariance},
        {"startColor", &ParticleConfig::startColor},
        {"finishColor", &ParticleConfig::finishColor},
    };
    for (const auto& [prefix, member] : groups) {
        std::size_t n = std::strlen(prefix);
        if (key.compare(0, n, prefix) != 0) continue;
        std::string part = key.substr(n);
        ParticleColor& colour = c.*member;
        if (part == "Red") return &colour.r;
        if (part == "Green") return &colour.g;
        if (part == "Blue") return &colour.b;
        if (part == "Alpha") return &colour.a;
        // A known prefix with an unknown ending makes the key count as unknown, so readEntry skips
        // it without an error.
        return nullptr;
    }
    return nullptr;
}

// The element's tag decides whether it is a number: text that looks numeric inside a <string> is
// refused. An empty element is parsed as an empty string.
bool numberOf(const XMLElement* value, double& out) {
    const char* name = value->Name();
    if (std::strcmp(name, "real") != 0 && std::strcmp(name, "integer") != 0) return false;
    return tmx::parseDouble(value->GetText() ? value->GetText() : "", out);
}

bool setNumber(ParticleConfig& c, const std::string& key, double v, std::string& error) {
    // No emitter setting comes near this; larger values would overflow the float maths.
    if (std::fabs(v) > 1e7) {
        error = "value of key '" + key + "' out of range";
        return false;
    }
    if (key == "maxParticles") {
        // Tested before the cast, so 0.5 is refused while 2.7 is kept as 2. The lower bound also
        // lets parse() read a count of zero as a missing key.
        if (v < 1 || v > kMaxParticles) {
            error = "maxParticles out of range";
            return false;
        }
        c.maxParticles = static_cast<int>(v);
    } else if (key == "emitterType") {
        // Compared as a double, so a value between the two, such as 0.5, is an error and is not
        // rounded to a mode.
        if (v != 0 && v != 1) {
            error = "unknown emitterType";
            return false;
        }
        c.mode = v == 0 ? ParticleConfig::Mode::Gravity : ParticleConfig::Mode::Radial;
    } else if (key == "blendFuncSource") {
        // Blend factors are kept as the file's own numbers, with any fraction cut off.
        c.blendSource = static_cast<int>(v);
    } else if (key == "blendFuncDestination") {
        c.blendDestination = static_cast<int>(v);
    } else if (auto it = floatFields().find(key); it != floatFields().end()) {
        c.*(it->second) = static_cast<float>(v);
    } else if (float* colour = colorField(c, key)) {
        *colour = static_cast<float>(v);
    }
    // Other keys (editor bookkeeping such as configName) carry nothing we draw.
    return true;
}

// Returns false, with `error` set, only for a known key whose value has the wrong type or is out
// of range.
bool readEntry(ParticleConfig& c, const std::string& key, const XMLElement* value,
               std::string& error) {
    const char* kind = value->Name();
    if (key == "textureFileName" || key == "textureImageData") {
        if (std::strcmp(kind, "string") != 0) {
            error = "key '" + key + "' is not a string";
            return false;
        }
        (key == "textureFileName" ? c.textureFileName : c.textureImageData) =
            value->GetText() ? value->GetText() : "";
        return true;
    }
    // Must name every key that setNumber handles: one added only there would be skipped here and
    // never reach it.
    bool numeric = floatFields().count(key) || colorField(c, key) || key == "maxParticles" ||
                   key == "emitterType" || key == "blendFuncSource" ||
                   key == "blendFuncDestination";
    // Leaves before the value is looked at, so an unknown key may hold any element, even a nested
    // dictionary or array.
    if (!numeric) return true;
    double v = 0;
    if (!numberOf(value, v)) {
        error = "bad number for key '" + key + "'";
        return false;
    }
    return setNumber(c, key, v, error);
}

}  // namespace

bool ParticleConfig::parse(const std::string& xml, ParticleConfig& out, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not a well-formed XML file (") + doc.ErrorName() + ")";
        return false;
    }
    // The dictionary may sit inside a <plist> or be the root itself.
    const XMLElement* root = doc.RootElement();
    const XMLElement* dict = nullptr;
    if (root && std::strcmp(root->Name(), "plist") == 0)
        dict = root->FirstChildElement("dict");
    else if (root && std::strcmp(root->Name(), "dict") == 0)
        dict = root;
    if (!dict) {
        error = "not a property list with a dictionary";
        return false;
    }
    // Filled apart from `out`, so a failure halfway leaves the caller's config as it was. Settings
    // the file does not mention keep the defaults of a new ParticleConfig.
    ParticleConfig c;
    for (const XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) {
            error = std::string("<") + e->Name() + "> where a <key> was expected";
            return false;
        }
        std::string key = e->GetText() ? e->GetText() : "";
        // A property list pairs a key with a value by position alone, so the value is simply the
        // next element. Even a key that will be ignored must have one, or the pairs after it would
        // shift.
        const XMLElement* value = e->NextSiblingElement();
        if (!value) {
            error = "key '" + key + "' has no value";
            return false;
        }
        if (!readEntry(c, key, value, error)) return false;
        // Steps onto the value, and the loop's own step then moves to the next key: with key,
        // real, key, string, the loop body sees the first and third elements.
        e = value;
    }
    // Checked after the loop because keys may come in any order.
    if (c.maxParticles == 0) {
        error = "no maxParticles";
        return false;
    }
    if (c.lifespan < 0.f || c.lifespanVariance < 0.f) {
        error = "negative particleLifespan";
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
