#include "common/KnownFolders.h"

#include "platform/Platform.h"

namespace modMisc {

KnownFolders::KnownFolders(const std::string& base, bool noLinks) : noLinks_(noLinks) {
    Root() = plat::Folder::Open(plat::Files(), base);
    ForEachKnownSubFolder(
        [&](int i, const std::string&) { folders_[i] = folders_[ParentFolderIndex(i)].Sub(FolderLastName(i), noLinks_); });
}

plat::Folder& KnownFolders::Made(int entry) {
    plat::Folder& folder = folders_[entry];
    if (folder.IsOpen() || entry == FolderCount) return folder;
    plat::Folder& parent = Made(ParentFolderIndex(entry));
    const std::string name = FolderLastName(entry);
    if (parent.IsOpen() && !parent.Find(name) && plat::Files().MakeFolder(parent, name)) {
        made_.push_back(entry);
        folder = parent.Sub(name, noLinks_);
    }
    return folder;
}

void KnownFolders::RemoveIfEmpty(int entry) {
    folders_[entry] = plat::Folder();
    plat::Folder& parent = folders_[ParentFolderIndex(entry)];
    if (const plat::Folder::Entry* e = parent.Find(FolderLastName(entry))) plat::Files().RemoveFolder(parent, e->name);
}

void KnownFolders::RemoveEmptySubFolders() {
    ForEachKnownSubFolderChildrenFirst([&](int i, const std::string& entry) {
        folders_[i] = plat::Folder();
        plat::RmDir(Root().WinPath(entry));
    });
}

void KnownFolders::RemoveEmptyOpenSubFolders() {
    ForEachKnownSubFolderChildrenFirst([&](int i, const std::string&) {
        if (folders_[i].IsOpen()) RemoveIfEmpty(i);
    });
}

void KnownFolders::RemoveDebris() {
    for (plat::Folder& f : folders_)
        if (f.IsOpen()) plat::Files().RemoveStaleTemporaries(f);
}

std::optional<std::pair<int, std::string>> KnownFolders::Split(const std::string& relative) {
    const std::size_t cut = relative.find_last_of('\\') + 1;   // 0 for a bare name
    const int entry = GetFolderIndex(relative.substr(0, cut));
    if (entry == 0) return std::nullopt;
    return std::pair{entry, relative.substr(cut)};
}

}  // namespace modMisc
