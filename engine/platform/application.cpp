#include "engine/platform/application.h"

#include "engine/platform/log.h"

namespace engine {
namespace {
// The one application object of the process, owned by the game's entry hook.
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    if (g_application) logAt(LogLevel::Warning, "a second application object was created");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

}  // namespace engine
