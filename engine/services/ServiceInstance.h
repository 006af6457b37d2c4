#pragma once

namespace engine {

// The lazily created process-wide instance of a service. destroyInstance() lets the host and the
// tests start over: the next getInstance() builds a fresh one. Nothing is destroyed at process
// exit, so no service can outlive another one it still uses. A service derives from
// ServiceInstance<Itself>, keeps its constructor and destructor private and befriends
// ServiceInstance<Itself>.
template <class T>
class ServiceInstance {
public:
    static T* getInstance() {
        if (!instance_) instance_ = new T();
        return instance_;
    }

    static void destroyInstance() {
        T* dying = instance_;
        instance_ = nullptr;  // a destructor that asks for the service gets a fresh one
        delete dying;
    }

protected:
    ServiceInstance() = default;
    ~ServiceInstance() = default;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
