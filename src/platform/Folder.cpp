// Open folders with their name index, and the file operations made relative to them.
#include "platform/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/WinPath.h"

namespace plat {

using namespace hostio;

namespace {

std::optional<struct stat> StatAt(int folder, const std::string& name, bool follow) {
    struct stat st {};
    if (folder < 0 || ::fstatat(folder, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

// A plain file that is no link: the only kind these operations read or move.
std::optional<struct stat> PlainFileAt(int folder, const std::string& name) {
    auto st = StatAt(folder, name, false);
    return st && S_ISREG(st->st_mode) ? st : std::nullopt;
}

// What a rename may take along: a plain file, or a link to one, which moves as the link it
// is (a game's own link goes into Backup and comes back unchanged).
bool MovableAt(int folder, const std::string& name) {
    auto st = StatAt(folder, name, false);
    if (st && S_ISLNK(st->st_mode)) st = StatAt(folder, name, true);
    return st && S_ISREG(st->st_mode);
}

// Windows would write there: nothing yet, or a plain file without the read-only attribute.
bool MayReplaceAt(int folder, const std::string& name) {
    if (folder < 0) return false;
    if (auto st = StatAt(folder, name, true)) return S_ISREG(st->st_mode) && IsWritable(*st);
    return !StatAt(folder, name, false);  // a dangling link is no place to write
}

bool RenameNoReplaceAt(int from, const std::string& name, int to, const std::string& newName) {
    if (::renameat2(from, name.c_str(), to, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
    return errno == EINVAL && !StatAt(to, newName, false) && ::renameat(from, name.c_str(), to, newName.c_str()) == 0;
}

// The source's content, attributes and time of last change into an open new file.
bool CopyInto(int in, const struct stat& src, int out) {
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    return CopyContent(in, out) && ::fchmod(out, src.st_mode & 07777) == 0 && ::futimens(out, times) == 0;
}

// A plain file to read; `follow` takes a link to one as the file. Never waits on a pipe.
int OpenPlainFile(int folder, const std::string& name, struct stat& st, bool follow = false) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// ---- Folder -------------------------------------------------------------------------------

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

Folder::Folder(Folder&& other) noexcept { *this = std::move(other); }

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        dev_ = other.dev_;
        ino_ = other.ino_;
        linked_ = other.linked_;
        win_ = std::move(other.win_);
        exact_ = std::move(other.exact_);
        folded_ = std::move(other.folded_);
    }
    return *this;
}

Folder Folder::Open(const FileSystem& files, const std::string& winPath) {
    Folder f;
    f.win_ = WithTrailingBackslash(winPath);
    const std::string host = files.HostPath(winPath);
    if (host.empty()) return f;
    f.fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    f.Read();
    return f;
}

Folder Folder::Sub(const std::string& name, bool noLinks) const {
    Folder f;
    const Entry* e = Find(name);
    f.win_ = win_ + (e ? e->name : name) + "\\";
    if (!e || !e->folder) return f;
    if (noLinks && e->link) {
        f.linked_ = true;
        return f;
    }
    f.fd_ = ::openat(fd_, e->name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noLinks ? O_NOFOLLOW : 0));
    f.Read();
    return f;
}

void Folder::Read() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    ForEachRecord(fd_, [&](const char* record, unsigned char type) {
        const std::string_view name = record;
        if (IsDotEntry(name) || !IsWindowsName(name)) return;
        Entry e{record};
        e.link = type == DT_LNK;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            auto target = StatAt(fd_, e.name, true);
            if (type == DT_UNKNOWN) {
                auto self = StatAt(fd_, e.name, false);
                e.link = self && S_ISLNK(self->st_mode);
            }
            type = !target ? DT_UNKNOWN : S_ISDIR(target->st_mode) ? DT_DIR : S_ISREG(target->st_mode) ? DT_REG : DT_UNKNOWN;
        }
        e.file = type == DT_REG;
        e.folder = type == DT_DIR;
        folded_[FoldUpper(e.name)].push_back(e.name);
        exact_.emplace(e.name, std::move(e));
    });
    for (auto& [key, names] : folded_) std::sort(names.begin(), names.end());
}

void Folder::Added(const std::string& name, bool folder) {
    if (exact_.contains(name)) {
        exact_[name] = Entry{name, !folder, folder, false};
        return;
    }
    exact_.emplace(name, Entry{name, !folder, folder, false});
    auto& names = folded_[FoldUpper(name)];
    names.insert(std::upper_bound(names.begin(), names.end(), name), name);
}

void Folder::Removed(std::string name) {
    if (exact_.erase(name) == 0) return;
    auto it = folded_.find(FoldUpper(name));
    if (it == folded_.end()) return;
    std::erase(it->second, name);
    if (it->second.empty()) folded_.erase(it);
}

const Folder::Entry* Folder::Find(const std::string& name) const {
    if (auto it = exact_.find(name); it != exact_.end()) return &it->second;
    auto it = folded_.find(FoldUpper(name));
    return it == folded_.end() ? nullptr : &exact_.at(it->second.front());
}

bool Folder::HasFile(const std::string& name) const {
    const Entry* e = Find(name);
    return e && e->file;
}

std::vector<Folder::Entry> Folder::Entries() const {
    std::vector<Entry> out;
    out.reserve(exact_.size());
    for (const auto& [name, e] : exact_) out.push_back(e);
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        const std::string fa = FoldUpper(a.name), fb = FoldUpper(b.name);
        return fa != fb ? fa < fb : a.name < b.name;
    });
    return out;
}

std::vector<std::string> Folder::PlainFiles() const {
    std::vector<std::string> out;
    for (Entry& e : Entries())
        if (e.file && !e.link && e.name[0] != '.') out.push_back(std::move(e.name));
    return out;
}

// ---- Operations ---------------------------------------------------------------------------

bool FileSystem::ClearReadOnly(Folder& f, const std::string& name) {
    auto st = PlainFileAt(f.fd_, name);
    if (!st) return false;
    return IsWritable(*st) || ::fchmodat(f.fd_, name.c_str(), (st->st_mode & 07777) | S_IWUSR, 0) == 0;
}

bool FileSystem::MakeFolder(Folder& parent, const std::string& name) {
    if (!parent.IsOpen() || ::mkdirat(parent.fd_, name.c_str(), 0777) != 0) return false;
    parent.Added(name, true);
    return true;
}

bool FileSystem::RemoveFolder(Folder& parent, const std::string& name) {
    if (!parent.IsOpen() || ::unlinkat(parent.fd_, name.c_str(), AT_REMOVEDIR) != 0) return false;
    parent.Removed(name);
    return true;
}

bool FileSystem::CopyNew(const Folder& from, const std::string& name, Folder& to, const std::string& newName) {
    if (beforeCopy && !beforeCopy(from.WinPath(name), to.WinPath(newName))) return false;
    struct stat st {};
    FdCloser in{from.IsOpen() && to.IsOpen() ? OpenPlainFile(from.fd_, name, st) : -1};
    if (in.fd < 0) return false;
    const int out = ::openat(to.fd_, newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) return false;
    const bool copied = CopyInto(in.fd, st, out);
    if (::close(out) != 0 || !copied) {
        ::unlinkat(to.fd_, newName.c_str(), 0);
        return false;
    }
    to.Added(newName);
    return true;
}

bool FileSystem::CopyOver(const Folder& from, const std::string& name, Folder& to, const std::string& target) {
    if (beforeCopy && !beforeCopy(from.WinPath(name), to.WinPath(target))) return false;
    struct stat st {};
    FdCloser in{from.IsOpen() && MayReplaceAt(to.fd_, target) ? OpenPlainFile(from.fd_, name, st) : -1};
    if (in.fd < 0) return false;
    TempFile temp(to.fd_, target);
    if (!temp.ok() || !CopyInto(in.fd, st, temp.fd()) || !temp.Commit()) return false;
    to.Added(target);
    return true;
}

bool FileSystem::FileCopy(const Folder& from, const std::string& name, Folder& to, const std::string& newName) {
    if (beforeCopy && !beforeCopy(from.WinPath(name), to.WinPath(newName))) return false;
    const Folder::Entry* source = from.Find(name);
    const Folder::Entry* existing = to.Find(newName);
    const std::string target = existing ? existing->name : newName;
    struct stat st {};
    FdCloser in{source && to.IsOpen() && MayReplaceAt(to.fd_, target) ? OpenPlainFile(from.fd_, source->name, st, true) : -1};
    if (in.fd < 0) return false;
    if (existing) {
        TempFile temp(to.fd_, target);
        if (!temp.ok() || !CopyInto(in.fd, st, temp.fd()) || !temp.Commit()) return false;
    } else {
        NewFile out(to.fd_, target);
        if (!out.ok() || !CopyInto(in.fd, st, out.fd()) || !out.Commit()) return false;
    }
    to.Added(target);
    return true;
}

bool FileSystem::MoveNew(Folder& from, const std::string& name, Folder& to, const std::string& newName) {
    if (beforeMove && !beforeMove(from.WinPath(name), to.WinPath(newName))) return false;
    // A file the folder's index holds as one needs no look of its own.
    const Folder::Entry* listed = from.Find(name);
    const bool movable = (listed && listed->name == name && listed->file) || MovableAt(from.fd_, name);
    if (!to.IsOpen() || !movable || !RenameNoReplaceAt(from.fd_, name, to.fd_, newName)) return false;
    from.Removed(name);
    to.Added(newName);
    return true;
}

bool FileSystem::MoveOver(Folder& from, const std::string& name, Folder& to, const std::string& target) {
    if (beforeMove && !beforeMove(from.WinPath(name), to.WinPath(target))) return false;
    if (!MovableAt(from.fd_, name) || !MayReplaceAt(to.fd_, target) ||
        ::renameat(from.fd_, name.c_str(), to.fd_, target.c_str()) != 0)
        return false;
    from.Removed(name);
    to.Added(target);
    return true;
}

bool FileSystem::Delete(Folder& f, const std::string& name) {
    auto st = PlainFileAt(f.fd_, name);
    if (!st || !IsWritable(*st) || ::unlinkat(f.fd_, name.c_str(), 0) != 0) return false;
    f.Removed(name);
    return true;
}

bool FileSystem::SameBytes(const Folder& a, const std::string& aName, const Folder& b, const std::string& bName) const {
    struct stat sa {}, sb {};
    FdCloser fa{a.IsOpen() ? OpenPlainFile(a.fd_, aName, sa) : -1};
    FdCloser fb{b.IsOpen() ? OpenPlainFile(b.fd_, bName, sb) : -1};
    if (fa.fd < 0 || fb.fd < 0 || sa.st_size != sb.st_size) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        const ssize_t na = ::read(fa.fd, ba.data(), ba.size());
        if (na < 0) return false;
        if (na == 0) return true;
        for (ssize_t got = 0; got < na;) {
            const ssize_t nb = ::read(fb.fd, bb.data() + got, static_cast<std::size_t>(na - got));
            if (nb <= 0) return false;
            got += nb;
        }
        if (!std::equal(ba.begin(), ba.begin() + na, bb.begin())) return false;
    }
}

std::optional<std::string> FileSystem::ReadFile(const Folder& f, const std::string& name) const {
    struct stat st {};
    FdCloser in{f.IsOpen() ? OpenPlainFile(f.fd_, name, st) : -1};
    if (in.fd < 0) return std::nullopt;
    std::string content;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

bool FileSystem::WriteFile(Folder& f, const std::string& name, std::string_view bytes) {
    if (!MayReplaceAt(f.fd_, name)) return false;
    TempFile temp(f.fd_, name);
    if (!temp.Write(bytes) || !temp.Commit()) return false;
    f.Added(name);
    return true;
}

void FileSystem::RemoveStaleTemporaries(Folder& f) {
    for (const Folder::Entry& e : f.Entries())
        if (e.file && !e.link && IsStaleTempName(e.name) && ::unlinkat(f.fd_, e.name.c_str(), 0) == 0) f.Removed(e.name);
}

bool FileSystem::SyncFs(const Folder& f) { return f.IsOpen() && ::syncfs(f.fd_) == 0; }

}  // namespace plat
