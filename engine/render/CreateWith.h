#pragma once

#include <new>
#include <utility>

namespace engine {

// Like createAndInit, for the init functions that take arguments: allocates a T, runs the given
// init member with the arguments and hands the object to the pool; a failed init deletes it.
template <class T, class... Params, class... Args>
T* createWith(bool (T::*initFunction)(Params...), Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && (object->*initFunction)(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
