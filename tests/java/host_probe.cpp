// The test library's window into the game for the Java host check: state queries
// and a round trip through the host bridge. Built into the test library only.
#include <jni.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "ModalPanel.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"
#include "engine/core/ref.h"
#include "engine/platform/analytics.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/notification_center.h"
#include "jni/main.h"

namespace {

// The observer identity the watch counters register under.
class ProbeTarget : public engine::Ref {};

// Made on first use and never deleted, so its address stays a valid observer key for as long as
// the process runs.
ProbeTarget& probeTarget() {
    static ProbeTarget* target = new ProbeTarget();
    return *target;
}

// Notifications seen so far by name. The map is ordered, so describe() lists the names in a fixed
// order.
std::map<std::string, int>& counters() {
    static std::map<std::string, int> c;
    return c;
}

// Copies the characters before handing them back to the VM. GetStringUTFChars gives null when it
// runs out of memory; the result is then empty and there is nothing to release.
std::string toUtf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

extern "C" {

// Starts counting one notification. Watching the same name again sets its count back to 0.
JNIEXPORT void JNICALL Java_org_temko_candy_HostProbe_watch(JNIEnv* env, jclass, jstring name) {
    std::string key = toUtf8(env, name);
    // The entry is made at once, so describe() reports "name=0" even when the notification has
    // never been posted.
    counters()[key] = 0;
    // The key is captured by value because the callback outlives this call and its local string.
    engine::Director::getInstance()->notificationCenter().addObserver(
        &probeTarget(), key, [key](engine::Ref*) { ++counters()[key]; });
}

// Returns the state as one line of name=value pairs separated by spaces, with the watched counters
// at the end.
JNIEXPORT jstring JNICALL Java_org_temko_candy_HostProbe_describe(JNIEnv* env, jclass) {
    auto* director = engine::Director::getInstance();
    temko::NativeEntryStats stats = temko::nativeEntryStats();
    int starts = 0;
    // The comparison adds 1 for each event of kind "start" and 0 for the others.
    for (const auto& e : director->analytics().events()) starts += e.kind == "start";
    temko::ScreenLayer* screen = temko::ScreenLayer::running();
    // Without a running screen the count is 0 and openPanels is not asked.
    const std::size_t panels = screen ? temko::ModalPanel::openPanels(screen).size() : 0;
    char text[512];
    // snprintf cuts the text at 511 characters. scene_id prints the scene's address, which lets
    // the caller see whether two calls found the same scene.
    std::snprintf(text, sizeof text,
                  "vm=%d applications=%d launched=%d restores=%d relaunches=%d frame=%gx%g "
                  "scene=%d scene_id=%p panels=%zu interval_ms=%.3f animating=%d ended=%d "
                  "analytics_started=%d analytics_starts=%d",
                  engine::HostBridge::getJavaVM() != nullptr, stats.applicationsCreated,
                  stats.launched, stats.surfaceRestores, stats.relaunches,
                  director->getFrameSize().width, director->getFrameSize().height,
                  director->getRunningScene() != nullptr,
                  static_cast<void*>(director->getRunningScene()), panels,
                  director->getAnimationInterval() * 1000.0, director->isAnimating(),
                  director->isEnded(), director->analytics().isStarted(), starts);
    // The counters are appended to a string, so long or numerous names are not bound by the buffer
    // above.
    std::string out = text;
    for (const auto& [name, count] : counters()) out += " " + name + "=" + std::to_string(count);
    return env->NewStringUTF(out.c_str());
}

// Sends the text to HostProbe.record twice, from the calling thread and from a new native one:
// "hi" arrives as "hi" and as "hi (thread)". The second call is made even when the first fails.
JNIEXPORT jboolean JNICALL Java_org_temko_candy_HostProbe_bridgeRoundTrip(JNIEnv* env, jclass,
                                                                          jstring text) {
    const std::string value = toUtf8(env, text);
    bool here =
        engine::HostBridge::callStaticVoidMethod("org/temko/candy/HostProbe", "record", value);
    bool there = false;
    std::thread other([&] {
        there = engine::HostBridge::callStaticVoidMethod("org/temko/candy/HostProbe", "record",
                                                         value + " (thread)");
    });
    // The lambda holds references to locals, so the thread must finish before they go; the join
    // also makes its write to there visible here.
    other.join();
    return here && there;
}

JNIEXPORT jboolean JNICALL Java_org_temko_candy_HostProbe_bridgeCall(JNIEnv* env, jclass,
                                                                     jstring className,
                                                                     jstring method, jstring text) {
    // The temporary strings live until the whole call has returned, which keeps the c_str()
    // pointers valid during it.
    return engine::HostBridge::callStaticVoidMethod(toUtf8(env, className).c_str(),
                                                    toUtf8(env, method).c_str(), toUtf8(env, text));
}

}  // extern "C"
