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
    // False only when another running copy holds the lock. A lock file that cannot be made
    // (its folder is made first) stops nobody: it says nothing about another copy.
    bool Acquire();
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace plat
