#pragma once

#include <string>

#include "net/thread/Mutex.h"
#include "net/thread/Runnable.h"
#include "net/thread/ThreadImpl.h"

// Runs a Runnable on its own POSIX thread. Each Thread draws an id from a process-wide counter
// (first id 1) and is named "#" + id unless given a name.
class Thread : private ThreadImpl {
public:
    Thread();
    explicit Thread(const std::string& name);
    // A thread whose runnable still runs is detached, never joined, here.
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool start(Runnable& runnable);
    void join();
    bool isRunning() const { return isRunningImpl(); }

    int id() const { return id_; }
    std::string getName() const;
    void setName(const std::string& name);

    static void sleep(long milliseconds) { sleepImpl(milliseconds); }
    static pthread_t currentTid() { return currentTidImpl(); }

private:
    static int uniqueId();

    int id_;
    std::string name_;
    mutable FastMutex nameLock_;
};
