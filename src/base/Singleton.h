#pragma once

#include <cstdlib>

// A lazily created process-wide instance, used as the base of the instance class itself:
// `class ClientBase : public Singleton<ClientBase>`. The first Instance() call must happen on the
// main thread (no lock is taken). Destroy() runs at process exit, or earlier when called.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (s_Instance) return s_Instance;
        s_Instance = new T();
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(&Singleton::Destroy);
        }
        return s_Instance;
    }

    static void Destroy() {
        T* instance = s_Instance;
        s_Instance = nullptr;
        delete instance;
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;

private:
    static T* s_Instance;
};

template <class T>
T* Singleton<T>::s_Instance = nullptr;
