// The application object the game provides: the host calls these at launch and
// when the process goes to the background or comes back.
#pragma once

namespace engine {

class Application {
  public:
    virtual ~Application();
    // Called once by `run`; returns false if the game could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application created by the game (at most one per process), or null.
    static Application* getInstance();
    // Starts the application: records it as the instance and calls applicationDidFinishLaunching.
    int run();

  protected:
    Application();
};

}  // namespace engine
