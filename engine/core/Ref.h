#pragma once

#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the per-frame pool, which releases it at the end of the
// frame. An object that nobody retained by then is deleted.
class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned int refCount_ = 1;
};

// Allocates a T, runs init(args...) and hands it to the pool; a failed init deletes it.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Member-function callbacks bound to a target object (notification observers, timers).
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_SCHEDULE = void (Ref::*)(float);

}  // namespace engine

#define ENGINE_CALLFUNCO_SELECTOR(f) static_cast<::engine::SEL_CallFuncO>(&f)
#define ENGINE_SCHEDULE_SELECTOR(f) static_cast<::engine::SEL_SCHEDULE>(&f)

// Declares the usual `static T* create()` of a class with a no-argument init().
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAndInit<T>(); }
