#include "TempTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "support/HostFiles.h"

namespace fs = std::filesystem;

namespace platformtest {

TempTree::TempTree() {
    std::string tmpl = (fs::temp_directory_path() / "tarvelle-plat-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = fs::canonical(tmpl).string();
}

TempTree::~TempTree() {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(root, ec);
}

void TempTree::File(const std::string& rel, const std::string& content) const { testsupport::WriteFile(Host(rel), content); }

void TempTree::Folder(const std::string& rel) const { testsupport::MakeDirs(Host(rel)); }

plat::DriveMap TempTree::Drives() const {
    plat::DriveMap drives;
    drives.Clear();
    drives.Set('C', root);
    return drives;
}

void MakeFifo(const std::string& hostPath) {
    if (::mkfifo(hostPath.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    // Each writer that comes and goes ends one wait: the open, or a read, which then sees the end.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    return false;
}

std::optional<bool> WithoutRoot(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        const uid_t nobody = 65534;
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace platformtest
