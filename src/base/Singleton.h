#pragma once

#include <cstdlib>
#include <memory>

// The process-wide instance of one of the game's own services. A service derives from
// Singleton<Itself>, keeps its constructor private and befriends Singleton<Itself>:
//
//     class ClientBase : public Singleton<ClientBase> {
//         friend class Singleton<ClientBase>;
//         ...
//
// getInstance() builds the instance on the first call; destroyInstance() deletes it, and the
// next getInstance() builds a fresh one, so tests can start over. Instance() and Destroy() are
// the same two under the link's names. Main thread only: no lock is taken.
//
// At process exit every instance still alive is deleted, in the reverse order of the first
// creations: a service whose constructor asks for another one (the link asks for its packet pool)
// goes before that one, so it may still use it while it shuts down.
template <class T>
class Singleton {
public:
    static T* getInstance() {
        if (!s_Instance) {
            // Built before the exit handler is registered, so that whatever the constructor
            // asks for is deleted after this instance.
            s_Instance.reset(new T());
            static const bool deletedAtExit = std::atexit(&Singleton::destroyInstance) == 0;
            (void)deletedAtExit;
        }
        return s_Instance.get();
    }

    static void destroyInstance() {
        // Cleared first: a destructor that asks for the service gets a fresh one.
        std::unique_ptr<T, Deleter> dying = std::move(s_Instance);
    }

    static T* Instance() { return getInstance(); }
    static void Destroy() { destroyInstance(); }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    // Deletes through Singleton, which the service befriends, so a private destructor is fine.
    struct Deleter {
        void operator()(T* instance) const { Singleton::destroy(instance); }
    };
    static void destroy(T* instance) { delete instance; }

    static inline std::unique_ptr<T, Deleter> s_Instance;
};
