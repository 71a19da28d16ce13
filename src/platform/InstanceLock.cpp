#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/InstanceLock.h"

namespace plat {

InstanceLock::InstanceLock(std::string lockHostPath) : path_(std::move(lockHostPath)) {}

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire() {
    if (fd_ >= 0) return true;
    // flock belongs to this open file: a second open, in this process or another, is refused,
    // and the system drops it with the process however that ends.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace plat
