#include "platform/HostIo.h"

#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <exception>
#include <sstream>
#include <thread>
#include <vector>

#include <signal.h>

namespace plat::hostio {

std::string Join(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string Parent(const std::string& hostPath) {
    const auto slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::optional<struct stat> Stat(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
    return st;
}

std::optional<struct stat> LStat(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || ::lstat(hostPath.c_str(), &st) != 0) return std::nullopt;
    return st;
}

bool IsDir(const std::string& hostPath) {
    auto st = Stat(hostPath);
    return st && S_ISDIR(st->st_mode);
}

bool IsRegular(const std::string& hostPath) {
    auto st = Stat(hostPath);
    return st && S_ISREG(st->st_mode);
}

bool IsWritable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

bool MayReplace(const std::string& hostPath) {
    if (hostPath.empty()) return false;
    // An existing file answers at once; its folder is there.
    if (auto st = Stat(hostPath)) return S_ISREG(st->st_mode) && IsWritable(*st);
    return !LStat(hostPath) && IsDir(Parent(hostPath));  // a dangling link is no place to write
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int OpenPlainToRead(const std::string& hostPath, struct stat& st) {
    // The kind is checked on the open file, so one stat serves.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> ReadAll(const std::string& hostPath, std::size_t limit) {
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    };
    struct stat st {};
    const int fd = OpenPlainToRead(hostPath, st);
    if (fd < 0) return std::nullopt;
    const Closer closer{fd};
    std::string content;
    content.resize(std::min(static_cast<std::size_t>(st.st_size), limit));
    std::size_t got = 0;
    // The size it had when opened is what is read; a file that says 0 is read to its end.
    while (got < content.size() || (st.st_size == 0 && got < limit)) {
        if (got == content.size()) content.resize(std::min(got + 65536, limit));
        const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return content;
}

namespace {

EntryKind KindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Folder;
    return S_ISREG(mode) ? EntryKind::File : EntryKind::Other;
}

EntryKind KindOfDirent(int folderFd, const char* name, unsigned char type) {
    if (type == DT_DIR) return EntryKind::Folder;
    if (type == DT_REG) return EntryKind::File;
    if (type != DT_LNK && type != DT_UNKNOWN) return EntryKind::Other;
    struct stat st {};
    if (::fstatat(folderFd, name, &st, 0) != 0) return EntryKind::Other;  // dangling link
    return KindOfMode(st.st_mode);
}

}  // namespace

EntryKind KindOf(const std::string& hostPath) {
    auto st = Stat(hostPath);
    return st ? KindOfMode(st->st_mode) : EntryKind::Other;
}

EntryKind KindOfEntry(const char* hostPath, const struct stat& entry) {
    if (!S_ISLNK(entry.st_mode)) return KindOfMode(entry.st_mode);
    struct stat target {};
    return ::stat(hostPath, &target) == 0 ? KindOfMode(target.st_mode) : EntryKind::Other;
}

void ForEachRecord(int folderFd, const std::function<void(const char* name, unsigned char type)>& visit) {
    // The buffer holds a few hundred names; each stack it is on keeps its pages.
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t got = ::getdents64(folderFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            visit(e->d_name, e->d_type);
        }
    }
}

std::vector<FolderEntry> ReadFolderAt(int folderFd) {
    std::vector<FolderEntry> out;
    ForEachRecord(folderFd, [&](const char* name, unsigned char type) {
        if (IsDotEntry(name)) return;
        const bool mayBeLink = type == DT_LNK || type == DT_UNKNOWN;
        out.push_back({name, KindOfDirent(folderFd, name, type), mayBeLink});
    });
    return out;
}

std::optional<std::vector<FolderEntry>> ReadFolder(const std::string& hostFolder) {
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto out = ReadFolderAt(fd);
    ::close(fd);
    return out;
}

void LookAtOnce(std::size_t count, const std::function<void(std::size_t)>& look) {
    // Each system call costs more waiting than working: a few run side by side. Fewer are not
    // worth a thread.
    constexpr std::size_t PerThread = 64, MostThreads = 4;
    std::size_t threads = std::min(MostThreads, count / PerThread);
    if (threads >= 2) {
        static const std::size_t cores = std::thread::hardware_concurrency();   // read from /sys
        threads = std::min(threads, cores);
    }
    if (threads < 2) {
        for (std::size_t i = 0; i < count; ++i) look(i);
        return;
    }
    std::vector<std::exception_ptr> failed(threads);
    {
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                try {
                    for (std::size_t i = count * t / threads; i < count * (t + 1) / threads; ++i) look(i);
                } catch (...) {
                    failed[t] = std::current_exception();
                }
            });
    }
    for (const auto& e : failed)
        if (e) std::rethrow_exception(e);
}

void SortByFoldedName(std::vector<FolderEntry>& entries) {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (auto& e : entries) keys.push_back(FoldUpper(e.name));
    std::vector<std::uint32_t> order(entries.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : entries[a].name < entries[b].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (auto i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

std::optional<std::string> StoredName(const std::string& hostFolder, const std::string& name, bool* opened) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(hostFolder.c_str()));
    if (opened) *opened = dir != nullptr;
    if (!dir) return std::nullopt;
    // Every match has the same upper-case form, so the first in listing order is the
    // smallest stored name.
    const std::string folded = FoldUpper(name);
    std::optional<std::string> best;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view stored = e->d_name;
        if (stored.size() == name.size() && (!best || stored < *best) && FoldUpper(e->d_name) == folded)
            best = std::string(stored);
    }
    return best;
}

namespace {
const std::string TempPrefix = ".tarvelle-";
}

TempFile::TempFile(const std::string& targetHostPath) : folder_(AT_FDCWD), target_(targetHostPath) {
    Create(Join(Parent(target_), TempPrefix));
}

TempFile::TempFile(int folderFd, const std::string& name) : folder_(folderFd), target_(name) { Create(TempPrefix); }

void TempFile::Create(const std::string& stem) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = stem + std::to_string(::getpid()) + "-";
    // O_EXCL with a fresh name each try: never opens somebody else's file. The kernel applies
    // the umask to 0666, as for any new file.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = prefix + std::to_string(counter++);
        fd_ = ::openat(folder_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) temp_.clear();
}

TempFile::~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlinkat(folder_, temp_.c_str(), 0);
}

bool IsStaleTempName(std::string_view name) {
    if (!name.starts_with(TempPrefix)) return false;
    name.remove_prefix(TempPrefix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos) return false;
    long pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 1'000'000'000) return false;
        pid = pid * 10 + (c - '0');
    }
    // Ours are gone once their copy returned: one thread, and no copy runs while this is asked.
    if (pid == ::getpid()) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool CopyContent(int in, int out) {
    bool first = true;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0) return true;
        if (n > 0) { first = false; continue; }
        if (errno == EINTR) continue;
        if (!first) return false;
        break;  // not supported between these two files: copy by hand
    }
    std::vector<char> buffer(1 << 18);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

bool TempFile::Write(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

bool TempFile::Close() {
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool TempFile::Commit() {
    if (!Close() || ::renameat(folder_, temp_.c_str(), folder_, target_.c_str()) != 0) return false;
    temp_.clear();
    return true;
}

bool TempFile::CommitNoReplace() {
    if (!Close()) return false;
    if (::renameat2(folder_, temp_.c_str(), folder_, target_.c_str(), RENAME_NOREPLACE) == 0) {
        temp_.clear();
        return true;
    }
    // A file system without the flag: a hard link fails just as surely on an existing name;
    // the temporary name goes with the destructor.
    return errno == EINVAL && ::linkat(folder_, temp_.c_str(), folder_, target_.c_str(), 0) == 0;
}

NewFile::NewFile(int folderFd, const std::string& name) : folder_(folderFd), name_(name) {
    // The link goes through the file's name under /proc, which an unprivileged process may use.
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    if (procFds) fd_ = ::openat(folderFd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd_ < 0) named_.emplace(folderFd, name);
}

NewFile::~NewFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool NewFile::Commit() {
    if (named_) return named_->CommitNoReplace();
    if (fd_ < 0) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const bool linked = ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (linked && !closed) ::unlinkat(folder_, name_.c_str(), 0);
    return linked && closed;
}

bool WriteAtomic(const std::string& hostPath, std::string_view bytes) {
    TempFile temp(hostPath);
    if (!temp.Write(bytes)) return false;
    if (auto old = Stat(hostPath); old && ::fchmod(temp.fd(), old->st_mode & 07777) != 0) return false;
    return temp.Commit();
}

}  // namespace plat::hostio
