#pragma once

// The process-wide instance of a configuration model, created on first use and alive until the
// process ends. A model derives from ModelInstance<Itself> and befriends it.
template <class Model>
class ModelInstance {
public:
    static Model* getInstance() {
        static Model instance;
        return &instance;
    }

protected:
    ModelInstance() = default;
};
