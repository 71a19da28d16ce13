// Windows path texts over the host file system: name resolution in any case, the listing,
// and the file operations with their Windows failure rules.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/HostIo.h"
#include "platform/WinPath.h"

namespace plat {

using namespace hostio;

namespace {

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Everything a folder holds that a listing can return: neither "." / ".." nor a name
// Windows could not hold.
std::vector<FolderEntry> ReadListable(const std::string& hostFolder) {
    auto entries = ReadFolder(hostFolder);
    std::erase_if(entries, [](const FolderEntry& e) { return !IsWindowsName(e.name); });
    return entries;
}

// Facts learnt about folders, each kept while its folder keeps the time stamp, inode and device
// it had. A folder changed in the last two seconds is not cached, as another change within the
// time stamp's granularity (two seconds on FAT) would not show. Once the cache is full, what
// was not asked for since it last filled up is let go: folders that are looked at again and
// again (the change detector's, every second) stay, however many thousands there are.
template <class Value>
class FolderCache {
public:
    // What was kept for `key` while `folder` (the folder's stat) is unchanged, else null.
    const Value* Find(const std::string& key, const struct stat& folder) {
        if (auto it = recent_.find(key); it != recent_.end()) return it->second.Holds(folder) ? &it->second.value : nullptr;
        auto old = older_.find(key);
        if (old == older_.end() || !old->second.Holds(folder)) return nullptr;
        Entry entry = std::move(old->second);
        older_.erase(old);
        return &Insert(key, std::move(entry)).value;
    }
    void Keep(std::string key, const struct stat& folder, Value value) {
        if (std::time(nullptr) - folder.st_mtim.tv_sec <= 2) return;
        older_.erase(key);
        Insert(std::move(key), Entry{std::move(value), folder.st_mtim, folder.st_ino, folder.st_dev});
    }

private:
    static constexpr std::size_t MaxEntries = 16384;
    struct Entry {
        Value value;
        timespec mtime;
        ino_t ino;
        dev_t dev;
        bool Holds(const struct stat& st) const {
            return mtime.tv_sec == st.st_mtim.tv_sec && mtime.tv_nsec == st.st_mtim.tv_nsec && ino == st.st_ino &&
                   dev == st.st_dev;
        }
    };
    Entry& Insert(std::string key, Entry entry) {
        if (recent_.size() >= MaxEntries) older_ = std::exchange(recent_, {});
        return recent_.insert_or_assign(std::move(key), std::move(entry)).first->second;
    }
    std::unordered_map<std::string, Entry> recent_, older_;
};

// The stored names found for path components in another case. Misses are kept too (none: no
// entry of that name in any case), since paths that name nothing are asked for again and again.
std::optional<std::string> CachedStoredName(const std::string& folder, const std::string& name) {
    static FolderCache<std::optional<std::string>> names;
    auto st = Stat(folder);
    if (!st) return std::nullopt;
    std::string key = folder + '\0' + FoldUpper(name);
    if (const auto* known = names.Find(key, *st)) return *known;
    auto stored = StoredName(folder, name);
    names.Keep(std::move(key), *st, stored);
    return stored;
}

// Hidden, on this host: a name that begins with a dot.
bool IsHidden(const FolderEntry& e) { return e.name[0] == '.'; }

// Whether a listing with these attributes returns the entry.
bool Wanted(const FolderEntry& e, int attr) {
    if (e.kind == EntryKind::Other) return false;
    if (IsHidden(e) && !(attr & vbHidden)) return false;
    return e.kind == EntryKind::File || (attr & vbDirectory);
}

// The stat of a host folder; none when it is missing or no folder.
std::optional<struct stat> StatFolder(const std::string& hostFolder) {
    auto st = Stat(hostFolder);
    return st && S_ISDIR(st->st_mode) ? st : std::nullopt;
}

using Entries = std::shared_ptr<const std::vector<FolderEntry>>;

// A folder's listable entries in listing order; `st` is the folder's stat. The change detector
// lists the same few hundred folders every second. A folder holding a link is read every time:
// what a link points to can change while the folder does not.
Entries ListableEntries(const std::string& folder, const struct stat& st) {
    static FolderCache<Entries> listings;
    if (const auto* known = listings.Find(folder, st)) return *known;
    auto entries = std::make_shared<std::vector<FolderEntry>>(ReadListable(folder));
    SortByFoldedName(*entries);
    if (std::none_of(entries->begin(), entries->end(), [](const FolderEntry& e) { return e.mayBeLink; }))
        listings.Keep(folder, st, entries);
    return entries;
}

// The first entry of the same upper-case form as `name` that fits; entries of one folded form
// sit together in name order.
template <class Fits>
const FolderEntry* FirstFolded(const std::vector<FolderEntry>& entries, const std::string& name, Fits fits) {
    const std::string folded = FoldUpper(name);
    auto it = std::lower_bound(entries.begin(), entries.end(), folded,
                               [](const FolderEntry& e, const std::string& key) { return FoldUpper(e.name) < key; });
    for (; it != entries.end() && FoldUpper(it->name) == folded; ++it)
        if (fits(*it)) return &*it;
    return nullptr;
}

// What StoredName finds, taken from the folder's listing instead of a fresh read: a lookup
// that misses ("Backup", "Addon") in every mod folder would otherwise read each folder again.
std::optional<std::string> ListedStoredName(const std::string& folder, const std::string& name) {
    if (!IsWindowsName(name)) return StoredName(folder, name);  // a listing holds no such name
    const auto st = StatFolder(folder);
    if (!st) return std::nullopt;
    // The first of the right length is the smallest stored name.
    const Entries entries = ListableEntries(folder, *st);
    const auto* entry =
        FirstFolded(*entries, name, [&](const FolderEntry& e) { return e.name.size() == name.size(); });
    return entry ? std::optional(entry->name) : std::nullopt;
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Rename that never replaces an entry that appeared in the meantime.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Some file systems do not know the flag; the caller has checked the target already.
    return errno == EINVAL && !LStat(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// The content, attributes and times of `from` into a fresh temporary file.
bool CopyIntoTemp(const std::string& from, const struct stat& srcStat, TempFile& temp) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // Windows copies the attributes and the time of last change along with the content.
    const struct timespec times[2] = {srcStat.st_atim, srcStat.st_mtim};
    const bool ok = temp.ok() && CopyContent(in, temp.fd()) && ::fchmod(temp.fd(), srcStat.st_mode & 07777) == 0 &&
                    ::futimens(temp.fd(), times) == 0;
    ::close(in);
    return ok;
}

bool ChangeMode(const std::string& hostPath, mode_t add, mode_t remove) {
    auto st = Stat(hostPath);
    if (!st) return false;
    const mode_t mode = ((st->st_mode & 07777) | add) & ~remove;
    return mode == (st->st_mode & 07777) || ::chmod(hostPath.c_str(), mode) == 0;
}

}  // namespace

FileSystem::FileSystem(DriveMap drives) : drives_(std::move(drives)) {}

struct FileSystem::Resolved {
    std::string host;
    std::optional<struct stat> entry;   // the entry itself (lstat), when it was looked at
};

struct FileSystem::HostFolder {
    std::string host;
    std::optional<struct stat> st;      // followed through a link
};

std::string FileSystem::HostPath(const std::string& winPath) const { return Resolve(winPath).host; }

FileSystem::HostFolder FileSystem::ResolveFolder(const std::string& winFolder) const {
    Resolved folder = Resolve(winFolder);
    // A folder found as written needs no second stat, unless it is a link.
    if (folder.entry && S_ISDIR(folder.entry->st_mode)) return {std::move(folder.host), folder.entry};
    auto st = StatFolder(folder.host);
    return {std::move(folder.host), st};
}

FileSystem::Resolved FileSystem::Resolve(const std::string& winPath) const {
    auto parsed = ParseWindowsPath(winPath);
    if (!parsed) return {};
    auto root = drives_.HostRoot(parsed->drive);
    if (!root) return {};
    // The usual case costs one stat: every component already has its stored case.
    std::string exact = *root;
    for (const auto& part : parsed->parts) exact = Join(exact, part);
    if (parsed->parts.empty()) return {exact, std::nullopt};
    if (auto st = LStat(exact)) return {exact, st};
    // Next most usual: a file about to be made, in a folder that has its stored case.
    if (const std::string folder = Parent(exact); LStat(folder)) {
        const auto stored = ListedStoredName(folder, parsed->parts.back());
        return {Join(folder, stored ? *stored : parsed->parts.back()), std::nullopt};
    }

    std::string path = *root;
    bool exists = true;
    for (const auto& part : parsed->parts) {
        std::string next = Join(path, part);
        if (exists && !LStat(next)) {
            if (auto stored = CachedStoredName(path, part)) next = Join(path, *stored);
            else exists = false;  // the rest keeps its case, so it can be created
        }
        path = std::move(next);
    }
    return {path, std::nullopt};
}

std::string FileSystem::WindowsPath(const std::string& hostPath) const { return drives_.ToWindows(hostPath); }

std::vector<std::string> FileSystem::List(const std::string& pattern, int attr) const {
    auto split = SplitPattern(pattern);
    if (!split) return {};
    const auto [folder, folderStat] = ResolveFolder(split->folder);
    if (!folderStat) return {};

    const std::string& namePart = split->name;
    const bool wild = HasWildcards(namePart);
    auto matches = [&](const std::string& name) {
        if (namePart.empty()) return true;
        return wild ? WildcardMatch(namePart, name) : EqualsNoCase(namePart, name);
    };

    std::vector<std::string> names;
    if ((attr & vbDirectory) && !split->atRoot)
        for (const char* dot : {".", ".."})
            if (matches(dot)) names.emplace_back(dot);

    if (!namePart.empty() && !wild) {
        // One entry: look it up instead of reading a folder that may hold thousands.
        if (IsDotEntry(namePart)) return names;
        auto stored = LStat(Join(folder, namePart)) ? std::optional(namePart) : ListedStoredName(folder, namePart);
        if (stored && IsWindowsName(*stored)) {
            FolderEntry entry{*stored, KindOf(Join(folder, *stored))};
            if (Wanted(entry, attr)) names.push_back(entry.name);
        }
        return names;
    }

    const Entries entries = ListableEntries(folder, *folderStat);
    for (const auto& e : *entries)
        if (Wanted(e, attr) && matches(e.name)) names.push_back(e.name);
    return names;
}

bool FileSystem::ListsAsWritten(const std::string& path, int attr) const {
    const auto split = SplitPattern(path);
    if (!split) return false;
    const std::string& name = split->name;
    const std::string folder = HostPath(split->folder);
    if (folder.empty()) return false;
    if (IsDotEntry(name)) return (attr & vbDirectory) && !split->atRoot && StatFolder(folder);
    // A name stored in another case is listed in that case, and a listing never returns a
    // wildcard: only an entry stored exactly so can answer yes.
    if (!IsWindowsName(name)) return false;
    const std::string entry = Join(folder, name);
    return LStat(entry) && Wanted({name, KindOf(entry)}, attr);
}

std::vector<bool> FileSystem::ListAsWritten(const std::vector<std::string>& paths, int attr) const {
    // Each parent folder is resolved and listed once; a folder that its parent's listing holds
    // as written needs no lookup of its own.
    struct Parent {
        std::string host;
        Entries entries;
    };
    std::unordered_map<std::string, Parent> parents;
    std::vector<bool> listed;
    listed.reserve(paths.size());
    for (const std::string& path : paths) {
        const auto split = SplitPattern(path);
        std::optional<ListingPattern> folder;
        if (split && !split->atRoot && IsWindowsName(split->name) && !IsDotEntry(split->name) &&
            split->folder.size() > 1 && (split->folder.back() == '\\' || split->folder.back() == '/'))
            folder = SplitPattern(split->folder.substr(0, split->folder.size() - 1));
        const Parent* parent = nullptr;
        const FolderEntry* held = nullptr;
        if (folder && IsWindowsName(folder->name)) {
            auto [it, added] = parents.try_emplace(folder->folder);
            if (added)
                if (auto [host, st] = ResolveFolder(folder->folder); st) it->second = {host, ListableEntries(host, *st)};
            parent = &it->second;
            if (parent->entries)
                held = FirstFolded(*parent->entries, folder->name, [&](const FolderEntry& e) { return e.name == folder->name; });
        }
        if (!held || held->kind != EntryKind::Folder) {
            listed.push_back(ListsAsWritten(path, attr));
            continue;
        }
        const std::string entry = Join(Join(parent->host, held->name), split->name);
        listed.push_back(LStat(entry) && Wanted({split->name, KindOf(entry)}, attr));
    }
    return listed;
}

std::vector<std::string> FileSystem::ListFolders(const std::string& folder) const {
    const auto [host, st] = ResolveFolder(folder);
    if (!st) return {};
    std::vector<std::string> names;
    const Entries entries = ListableEntries(host, *st);
    for (const auto& e : *entries)
        if (e.kind == EntryKind::Folder && !IsHidden(e)) names.push_back(e.name);
    return names;
}

std::vector<FileFacts> FileSystem::ListPlainFiles(const std::string& folder) const {
    const auto [host, st] = ResolveFolder(folder);
    if (!st) return {};
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<FileFacts> files;
    const Entries entries = ListableEntries(host, *st);
    for (const auto& e : *entries) {
        struct stat file;
        // A file gone since the folder was read is not listed.
        if (e.kind != EntryKind::File || IsHidden(e) || ::fstatat(fd, e.name.c_str(), &file, 0) != 0 ||
            !S_ISREG(file.st_mode))
            continue;
        files.push_back({e.name, static_cast<std::int64_t>(file.st_size), file.st_mtim.tv_sec});
    }
    ::close(fd);
    return files;
}

bool FileSystem::IsFolder(const std::string& winPath) const { return IsDir(HostPath(winPath)); }

bool FileSystem::IsFile(const std::string& winPath) const { return IsRegular(HostPath(winPath)); }

bool FileSystem::IsLink(const std::string& winPath) const {
    auto st = LStat(HostPath(winPath));
    return st && S_ISLNK(st->st_mode);
}

bool FileSystem::LinkOnTheWay(const std::string& base, const std::string& path) const {
    const std::string from = HostPath(base), to = HostPath(path);
    if (from.empty() || to.empty()) return true;
    if (to == from) return false;
    const std::string below = Join(from, "");
    if (to.compare(0, below.size(), below) != 0) return true;
    for (std::size_t end = to.find('/', below.size());; end = to.find('/', end + 1)) {
        auto st = LStat(to.substr(0, end));
        if (st && S_ISLNK(st->st_mode)) return true;
        if (end == std::string::npos) return false;
    }
}

bool FileSystem::DeleteLink(const std::string& path) {
    const std::string host = HostPath(path);
    auto st = LStat(host);
    return st && S_ISLNK(st->st_mode) && ::unlink(host.c_str()) == 0;
}

bool FileSystem::MkDir(const std::string& path) {
    const std::string host = HostPath(path);
    return !host.empty() && IsDir(Parent(host)) && ::mkdir(host.c_str(), 0777) == 0;
}

bool FileSystem::RmDir(const std::string& path) {
    const std::string host = HostPath(path);
    return !host.empty() && ::rmdir(host.c_str()) == 0;
}

bool FileSystem::FileCopy(const std::string& src, const std::string& dst) {
    if (beforeCopy && !beforeCopy(src, dst)) return false;
    const std::string from = HostPath(src), to = HostPath(dst);
    auto srcStat = Stat(from);
    if (!srcStat || !S_ISREG(srcStat->st_mode) || !MayReplace(to)) return false;

    TempFile temp(to);
    return CopyIntoTemp(from, *srcStat, temp) && temp.Commit();
}

bool FileSystem::CopyNoReplace(const std::string& src, const std::string& dst) {
    const std::string from = HostPath(src), to = HostPath(dst);
    auto srcStat = Stat(from);
    // The target resolves to a stored name in any case, so a file of that name in another
    // case is in the way as well.
    if (!srcStat || !S_ISREG(srcStat->st_mode) || to.empty() || LStat(to) || !IsDir(Parent(to))) return false;
    if (beforeCopy && !beforeCopy(src, dst)) return false;
    TempFile temp(to);
    return CopyIntoTemp(from, *srcStat, temp) && temp.CommitNoReplace();
}

bool FileSystem::MoveReplace(const std::string& src, const std::string& dst) {
    if (beforeMove && !beforeMove(src, dst)) return false;
    const std::string from = HostPath(src), to = HostPath(dst);
    auto srcStat = LStat(from);
    return srcStat && S_ISREG(srcStat->st_mode) && MayReplace(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Kill(const std::string& path) {
    if (beforeKill && !beforeKill(path)) return false;
    const std::string host = HostPath(path);
    auto st = Stat(host);
    return st && S_ISREG(st->st_mode) && IsWritable(*st) && ::unlink(host.c_str()) == 0;
}

bool FileSystem::Name(const std::string& from, const std::string& to) {
    // A drive's root is neither renamed nor a name to rename to.
    auto source = ParseWindowsPath(from), target = ParseWindowsPath(to);
    if (!source || source->parts.empty() || !target || target->parts.empty()) return false;
    const std::string src = HostPath(from);
    auto srcStat = LStat(src);
    if (!srcStat) return false;

    const std::string resolved = HostPath(to);
    if (resolved.empty()) return false;   // an unmapped drive: no folder to rename into
    // The new name is used as written, in the folder the target resolves to.
    const std::string dst = Join(Parent(resolved), target->parts.back());
    if (auto existing = LStat(resolved)) {
        // Only the entry itself may be in the way: a rename that changes nothing but case.
        if (!SameEntry(*existing, *srcStat) || dst == src) return false;
    }
    return RenameNoReplace(src, dst);
}

bool FileSystem::SetAttrNormal(const std::string& path) { return ChangeMode(HostPath(path), S_IWUSR, 0); }

bool FileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    return readOnly ? ChangeMode(HostPath(path), 0, S_IWUSR | S_IWGRP | S_IWOTH) : ChangeMode(HostPath(path), S_IWUSR, 0);
}

bool FileSystem::IsReadOnly(const std::string& path) const {
    auto st = Stat(HostPath(path));
    return st && !IsWritable(*st);
}

std::optional<std::int64_t> FileSystem::FileLen(const std::string& path) const {
    auto st = Stat(HostPath(path));
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st->st_size);
}

std::optional<std::time_t> FileSystem::FileDateTime(const std::string& path) const {
    auto st = Stat(HostPath(path));
    if (!st) return std::nullopt;
    return st->st_mtim.tv_sec;
}

bool FileSystem::SetFileDateTime(const std::string& path, std::time_t when) {
    const std::string host = HostPath(path);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    return !host.empty() && ::utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

std::string FileSystem::DriveOf(const std::string& path) const {
    const bool hasDrive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return hasDrive ? path.substr(0, 2) : std::string();
}

bool FileSystem::CreateEmpty(const std::string& path) {
    const std::string host = HostPath(path);
    return MayReplace(host) && WriteAtomic(host, {});
}

}  // namespace plat
