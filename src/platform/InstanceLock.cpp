#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/InstanceLock.h"

namespace plat {

InstanceLock::InstanceLock(std::string lockHostPath) : path_(std::move(lockHostPath)) {}

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire() {
    if (fd_ >= 0) return true;
    // flock belongs to this open file: a second open, in this process or another, is refused,
    // and the system drops it with the process however that ends.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace plat
