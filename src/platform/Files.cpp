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
#include <climits>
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
std::vector<FolderEntry> Listable(std::vector<FolderEntry> entries) {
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
    // Whether anything is kept for `key`, valid or not.
    bool Has(const std::string& key) const { return recent_.contains(key) || older_.contains(key); }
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
    bool opened = false;
    auto stored = StoredName(folder, name, &opened);
    // A folder that cannot be read now tells nothing about what it holds.
    if (opened) names.Keep(std::move(key), *st, stored);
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

// What a listing of a folder holding `entries` returns for a pattern: "." and ".." first.
std::vector<std::string> ListedNames(const std::vector<FolderEntry>& entries, const ListingPattern& split, int attr) {
    const std::string& namePart = split.name;
    const bool wild = HasWildcards(namePart);
    auto matches = [&](const std::string& name) {
        if (namePart.empty()) return true;
        return wild ? WildcardMatch(namePart, name) : EqualsNoCase(namePart, name);
    };
    std::vector<std::string> names;
    if ((attr & vbDirectory) && !split.atRoot)
        for (const char* dot : {".", ".."})
            if (matches(dot)) names.emplace_back(dot);
    for (const auto& e : entries)
        if (Wanted(e, attr) && matches(e.name)) names.push_back(e.name);
    return names;
}

// The stat of a host folder; none when it is missing or no folder.
std::optional<struct stat> StatFolder(const std::string& hostFolder) {
    auto st = Stat(hostFolder);
    return st && S_ISDIR(st->st_mode) ? st : std::nullopt;
}

using Entries = std::shared_ptr<const std::vector<FolderEntry>>;

// The listings kept. The change detector lists the same few hundred folders every second. A
// folder holding a link is read every time: what a link points to can change while the folder
// does not.
FolderCache<Entries>& Listings() {
    static FolderCache<Entries> listings;
    return listings;
}

// Entries just read from a folder of that stat, put in listing order and kept.
Entries Kept(const std::string& folder, const struct stat& st, std::vector<FolderEntry> read) {
    auto entries = std::make_shared<std::vector<FolderEntry>>(Listable(std::move(read)));
    SortByFoldedName(*entries);
    if (std::none_of(entries->begin(), entries->end(), [](const FolderEntry& e) { return e.mayBeLink; }))
        Listings().Keep(folder, st, entries);
    return entries;
}

// A folder's listable entries in listing order; `st` is the folder's stat.
Entries ListableEntries(const std::string& folder, const struct stat& st) {
    if (const auto* known = Listings().Find(folder, st)) return *known;
    auto read = ReadFolder(folder);
    // Not kept: a folder that cannot be opened now lists its entries once its permissions
    // allow, which changes nothing the cache looks at.
    if (!read) return std::make_shared<const std::vector<FolderEntry>>();
    return Kept(folder, st, std::move(*read));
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

// The host path of the components as they are written, below a drive's host root.
std::string AsWritten(const std::string& root, const std::vector<std::string>& parts) {
    std::string path = root;
    for (const auto& part : parts) path = Join(path, part);
    return path;
}

// A path cut at its last two separators: "C:\mods\X\Backup" -> "C:\mods\", "X", "Backup".
struct TwoLevels {
    std::string_view parent, folder, name;
};
std::optional<TwoLevels> CutTwoLevels(std::string_view path) {
    const auto last = path.find_last_of("\\/");
    if (last == std::string_view::npos || last < 3) return std::nullopt;
    const auto before = path.find_last_of("\\/", last - 1);
    if (before == std::string_view::npos || before < 2) return std::nullopt;
    return TwoLevels{path.substr(0, before + 1), path.substr(before + 1, last - before - 1), path.substr(last + 1)};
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

struct FileSystem::Listing {
    std::string host;
    Entries entries;                    // null when it is no folder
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
    const std::string exact = AsWritten(*root, parsed->parts);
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

FileSystem::Listing FileSystem::ReadListing(const std::string& winFolder) const {
    return std::move(ReadListings({winFolder}).front());
}

std::vector<FileSystem::Listing> FileSystem::ReadListings(const std::vector<std::string>& winFolders) const {
    // What each folder needs from the disk is found here: the host path as written, and whether
    // a listing is kept for it. The disk is asked for many at once; only this thread touches
    // the cache.
    struct Look {
        std::string exact;                      // empty: only the long way resolves it
        bool kept = false;
        std::optional<struct stat> st;          // kept: the lstat; else the opened folder's
        std::optional<std::vector<FolderEntry>> read;
    };
    std::vector<Look> looks(winFolders.size());
    for (std::size_t i = 0; i < winFolders.size(); ++i)
        if (auto parsed = ParseWindowsPath(winFolders[i]))
            if (auto root = drives_.HostRoot(parsed->drive)) {
                looks[i].exact = AsWritten(*root, parsed->parts);
                looks[i].kept = Listings().Has(looks[i].exact);
            }
    LookAtOnce(looks.size(), [&](std::size_t i) {
        Look& look = looks[i];
        if (look.exact.empty()) return;
        if (look.kept) {
            look.st = LStat(look.exact);
            return;
        }
        // A folder read for the first time is usually named in its stored case: opened as
        // written it needs no lookup first.
        const int fd = ::open(look.exact.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            look.st = st;
            look.read = ReadFolderAt(fd);
        }
        ::close(fd);
    });
    std::vector<Listing> listings(winFolders.size());
    for (std::size_t i = 0; i < winFolders.size(); ++i) {
        Look& look = looks[i];
        if (look.read) {
            listings[i] = {look.exact, Kept(look.exact, *look.st, std::move(*look.read))};
        } else if (look.kept && look.st && S_ISDIR(look.st->st_mode)) {
            listings[i] = {look.exact, ListableEntries(look.exact, *look.st)};
        } else if (auto [host, st] = ResolveFolder(winFolders[i]); st) {
            // Another case, a link, or no folder.
            Entries entries = ListableEntries(host, *st);
            listings[i] = {std::move(host), std::move(entries)};
        }
    }
    return listings;
}

std::string FileSystem::WindowsPath(const std::string& hostPath) const { return drives_.ToWindows(hostPath); }

std::vector<std::string> FileSystem::List(const std::string& pattern, int attr) const {
    auto split = SplitPattern(pattern);
    if (!split) return {};
    const std::string& namePart = split->name;
    if (namePart.empty() || HasWildcards(namePart)) {
        const Listing folder = ReadListing(split->folder);
        return folder.entries ? ListedNames(*folder.entries, *split, attr) : std::vector<std::string>{};
    }
    // One entry: looked up instead of reading a folder that may hold thousands.
    const auto [folder, folderStat] = ResolveFolder(split->folder);
    if (!folderStat) return {};
    std::vector<std::string> names = ListedNames({}, *split, attr);   // "." or ".."
    if (IsDotEntry(namePart)) return names;
    const std::string exact = Join(folder, namePart);
    const auto st = LStat(exact);
    auto stored = st ? std::optional(namePart) : ListedStoredName(folder, namePart);
    if (stored && IsWindowsName(*stored)) {
        FolderEntry entry{*stored, st ? KindOfEntry(exact.c_str(), *st) : KindOf(Join(folder, *stored))};
        if (Wanted(entry, attr)) names.push_back(entry.name);
    }
    return names;
}

std::vector<std::vector<std::string>> FileSystem::ListEach(const std::vector<std::string>& folders, int attr) const {
    std::vector<std::vector<std::string>> listed(folders.size());
    std::vector<ListingPattern> splits(folders.size());
    std::vector<std::string> read;
    std::vector<std::size_t> readFor;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        auto split = SplitPattern(folders[i]);
        if (!split) continue;
        if (!split->name.empty()) {
            listed[i] = List(folders[i], attr);
            continue;
        }
        splits[i] = std::move(*split);
        read.push_back(splits[i].folder);
        readFor.push_back(i);
    }
    std::vector<Listing> listings = ReadListings(read);
    for (std::size_t k = 0; k < readFor.size(); ++k)
        if (listings[k].entries) listed[readFor[k]] = ListedNames(*listings[k].entries, splits[readFor[k]], attr);
    return listed;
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
    const auto st = LStat(entry);
    return st && Wanted({name, KindOfEntry(entry.c_str(), *st)}, attr);
}

std::vector<bool> FileSystem::ListAsWritten(const std::vector<std::string>& paths, int attr) const {
    // Each parent folder is resolved and listed once, all of them together; a folder that its
    // parent's listing holds as written needs no lookup of its own. The rows' own lookups run
    // together too. Anything else goes the way of one lookup.
    struct Parent {
        std::string host;
        Entries entries;
        std::unordered_map<std::string_view, const FolderEntry*> byName;   // for big folders only
        const FolderEntry* Held(std::string_view name) {
            if (!entries) return nullptr;
            if (entries->size() <= 16) {
                for (const auto& e : *entries)
                    if (e.name == name) return &e;
                return nullptr;
            }
            if (byName.empty())
                for (const auto& e : *entries) byName.emplace(e.name, &e);
            const auto it = byName.find(name);
            return it == byName.end() ? nullptr : it->second;
        }
    };
    std::vector<std::optional<TwoLevels>> cuts(paths.size());
    std::unordered_map<std::string_view, Parent> parents;
    std::vector<std::string> parentFolders;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto cut = CutTwoLevels(paths[i]);
        if (!cut || !IsWindowsName(cut->name) || IsDotEntry(cut->name) || !IsWindowsName(cut->folder)) continue;
        cuts[i] = cut;
        if (parents.try_emplace(cut->parent).second) parentFolders.emplace_back(cut->parent);
    }
    std::vector<Listing> listings = ReadListings(parentFolders);
    for (std::size_t k = 0; k < parentFolders.size(); ++k) {
        Parent& parent = parents.at(parentFolders[k]);
        parent.host = std::move(listings[k].host);
        parent.entries = std::move(listings[k].entries);
    }
    // Where each row's entry is: its parent's host path and the folder's stored name.
    struct Row {
        const Parent* parent = nullptr;   // none: the way of one lookup
        const FolderEntry* held = nullptr;
        std::optional<EntryKind> kind;    // none: no such entry
    };
    std::vector<Row> rows(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!cuts[i]) continue;
        Parent& parent = parents.at(cuts[i]->parent);
        if (const FolderEntry* held = parent.Held(cuts[i]->folder); held && held->kind == EntryKind::Folder)
            rows[i] = {&parent, held, std::nullopt};
    }
    // The path is put together on the looking thread's stack: nothing is kept of it.
    LookAtOnce(paths.size(), [&](std::size_t i) {
        Row& row = rows[i];
        if (!row.parent) return;
        char entry[PATH_MAX];
        const std::string& host = row.parent->host;
        const char* slash = !host.empty() && host.back() == '/' ? "" : "/";
        const int n = std::snprintf(entry, sizeof entry, "%s%s%s/%.*s", host.c_str(), slash, row.held->name.c_str(),
                                    static_cast<int>(cuts[i]->name.size()), cuts[i]->name.data());
        struct stat st {};
        if (n > 0 && static_cast<std::size_t>(n) < sizeof entry && ::lstat(entry, &st) == 0)
            row.kind = KindOfEntry(entry, st);
    });
    std::vector<bool> out(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        out[i] = !rows[i].parent ? ListsAsWritten(paths[i], attr)
                                 : rows[i].kind && Wanted({std::string(cuts[i]->name), *rows[i].kind}, attr);
    return out;
}

std::vector<std::string> FileSystem::ListFolders(const std::string& folder) const {
    const Listing listing = ReadListing(folder);
    if (!listing.entries) return {};
    std::vector<std::string> names;
    for (const auto& e : *listing.entries)
        if (e.kind == EntryKind::Folder && !IsHidden(e)) names.push_back(e.name);
    return names;
}

std::vector<FileFacts> FileSystem::ListPlainFiles(const std::string& folder) const {
    return ReadPlainFiles(folder).value_or(std::vector<FileFacts>{});
}

std::optional<std::vector<FileFacts>> FileSystem::ReadPlainFiles(const std::string& folder) const {
    const auto [host, st] = ResolveFolder(folder);
    if (!st) return std::vector<FileFacts>{};
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<FileFacts> files;
    const Entries entries = ListableEntries(host, *st);
    for (const auto& e : *entries) {
        if (e.kind != EntryKind::File || IsHidden(e)) continue;
        struct stat file;
        if (::fstatat(fd, e.name.c_str(), &file, 0) != 0) {
            // A file gone since the folder was read is not listed.
            if (errno == ENOENT) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (S_ISREG(file.st_mode)) files.push_back({e.name, static_cast<std::int64_t>(file.st_size), file.st_mtim.tv_sec});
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
