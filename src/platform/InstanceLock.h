#pragma once
// The single running copy.

#include <string>

namespace plat {

// A lock that a second running copy sees; released by the system when the process ends,
// so a crashed copy leaves nothing behind.
class InstanceLock {
public:
    explicit InstanceLock(std::string lockHostPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when this process now holds the lock (or already held it).
    bool Acquire();
    void Release();

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace plat
