// The game's single-instance holder: created on first use, never destroyed, so
// it can be used from anywhere (even while the process exits) without an order
// of destruction to get wrong. Used by GameManager, MusicHelper and PayHelper.
#pragma once

namespace temko {

template <class T>
class Singleton {
  public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace temko
