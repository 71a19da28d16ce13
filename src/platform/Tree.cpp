// Whole folder trees: size, deletion and the search for a file by name.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/WinPath.h"

namespace fs = std::filesystem;

namespace plat {

using namespace hostio;

namespace {

// Kernel views of the running system: a search for a game file has nothing to find there
// and could hang on them.
bool IsSystemTree(const std::string& hostPath) {
    static constexpr std::array<std::string_view, 4> skipped = {"/proc", "/sys", "/dev", "/run"};
    return std::find(skipped.begin(), skipped.end(), hostPath) != skipped.end();
}

bool IsLinkToFile(int folderFd, const char* name) {
    struct stat st {};
    return ::fstatat(folderFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool IsRealFolder(int folderFd, const dirent& e) {
    if (e.d_type != DT_UNKNOWN) return e.d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(folderFd, e.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

bool IsFileEntry(int folderFd, const dirent& e) {
    if (e.d_type == DT_REG) return true;
    return (e.d_type == DT_LNK || e.d_type == DT_UNKNOWN) && IsLinkToFile(folderFd, e.d_name);
}

// Looks through one folder: the host path of a file called `folded` (upper-case form) when
// the folder holds one, else its sub-folders (not links) in listing order.
std::optional<std::string> SearchFolder(const std::string& folder, const std::string& folded,
                                        std::vector<std::string>& subFolders) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return std::nullopt;  // unreadable or gone: passed over
    const int fd = ::dirfd(dir.get());
    std::vector<FolderEntry> found;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        // A name the listing would not show is no hit and no way down either: a folder called
        // "x\..\.." would make the hit's Windows path name another file.
        if (IsDotEntry(name) || !IsWindowsName(name)) continue;
        if (name.size() == folded.size() && FoldUpper(e->d_name) == folded && IsFileEntry(fd, *e))
            return Join(folder, name);
        if (IsRealFolder(fd, *e)) found.push_back({e->d_name, EntryKind::Folder});
    }
    SortByFoldedName(found);
    subFolders.clear();
    for (auto& f : found) subFolders.push_back(Join(folder, f.name));
    return std::nullopt;
}

// The sizes of the plain files below an open folder (which it closes), at any depth; links are
// not followed and what cannot be read is passed over. Names are looked up relative to their
// folder, so a big tree costs no walks of long paths.
std::uint64_t SizeBelow(int folderFd) {
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(folderFd));
    if (!dir) {
        ::close(folderFd);
        return 0;
    }
    const int fd = ::dirfd(dir.get());
    std::uint64_t total = 0;
    while (const dirent* e = ::readdir(dir.get())) {
        if (IsDotEntry(e->d_name)) continue;
        if (IsRealFolder(fd, *e)) {
            const int child = ::openat(fd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) total += SizeBelow(child);
            continue;
        }
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            total += static_cast<std::uint64_t>(st.st_size);
    }
    return total;
}

}  // namespace

std::optional<std::uint64_t> FileSystem::FolderSize(const std::string& path) const {
    const std::string host = HostPath(path);
    if (!IsDir(host)) return std::nullopt;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? 0 : SizeBelow(fd);  // an unreadable folder holds nothing that can be counted
}

bool FileSystem::DeleteFolder(const std::string& path) {
    // A drive's root is never deleted, nor anything through a link.
    auto parsed = ParseWindowsPath(path);
    if (!parsed || parsed->parts.empty()) return false;
    const std::string host = HostPath(path);
    auto st = LStat(host);
    if (!st || !S_ISDIR(st->st_mode)) return false;
    // On Linux what keeps an entry from being deleted is its folder's write bit.
    std::error_code ec;
    fs::permissions(host, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(host, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code permError;
        if (it->symlink_status(permError).type() == fs::file_type::directory)
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, permError);
    }
    fs::remove_all(host, ec);
    return !ec && !LStat(host);
}

std::string FileSystem::FindFileInTree(const std::string& root, const std::string& fileName) const {
    const std::string start = HostPath(root);
    if (fileName.empty() || !IsDir(start)) return {};
    const std::string folded = FoldUpper(fileName);
    // Depth first with an explicit stack: a deep tree cannot exhaust the call stack.
    std::vector<std::string> pending{start}, subFolders;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        if (IsSystemTree(folder)) continue;
        if (auto hit = SearchFolder(folder, folded, subFolders)) return WindowsPath(*hit);
        pending.insert(pending.end(), std::make_move_iterator(subFolders.rbegin()),
                       std::make_move_iterator(subFolders.rend()));
        subFolders.clear();
    }
    return {};
}

}  // namespace plat
