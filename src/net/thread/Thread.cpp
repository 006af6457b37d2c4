/*
 * Numbers and names threads, and leaves starting, joining and the running test to ThreadImpl.
 */
#include "net/thread/Thread.h"

#include "net/thread/ScopedLock.h"

namespace {
// Constant-initialised, so it is usable (and never destroyed) whatever the order of static
// construction and destruction.
pthread_mutex_t g_idLock = PTHREAD_MUTEX_INITIALIZER;
int g_lastId = 0;
}  // namespace

int Thread::uniqueId() {
    pthread_mutex_lock(&g_idLock);
    const int id = ++g_lastId;
    pthread_mutex_unlock(&g_idLock);
    return id;
}

// id_ is declared before name_, so it is already set when the name is built from it.
Thread::Thread() : id_(uniqueId()), name_("#" + std::to_string(id_)) {}

Thread::Thread(const std::string& name) : id_(uniqueId()), name_(name) {}

Thread::~Thread() {
    if (isRunningImpl()) {
        detachImpl();
    } else {
        // Here run() has returned or nothing was started, so the join waits briefly or not at all.
        joinImpl();
    }
}

bool Thread::start(Runnable& runnable) { return startImpl(&runnable); }

void Thread::join() { joinImpl(); }

std::string Thread::getName() const {
    ScopedLock<FastMutex> lock(nameLock_);
    return name_;
}

void Thread::setName(const std::string& name) {
    ScopedLock<FastMutex> lock(nameLock_);
    name_ = name;
}
