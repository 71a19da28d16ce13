#include "common/KnownFolders.h"

#include "platform/Platform.h"

namespace modMisc {

KnownFolders::KnownFolders(const std::string& base, bool noLinks) : noLinks_(noLinks) {
    Root() = plat::Folder::Open(plat::Files(), base);
    ForEachKnownSubFolder(
        [&](int i, const std::string&) { folders_[i] = folders_[ParentFolderIndex(i)].Sub(FolderLastName(i), noLinks_); });
}

std::vector<int> KnownFolders::MakeMissing() {
    std::vector<int> made;
    ForEachKnownSubFolder([&](int i, const std::string&) {
        plat::Folder& parent = folders_[ParentFolderIndex(i)];
        const std::string name = FolderLastName(i);
        if (!parent.IsOpen() || parent.Find(name) || !plat::Files().MakeFolder(parent, name)) return;
        made.push_back(i);
        folders_[i] = parent.Sub(name, noLinks_);
    });
    return made;
}

void KnownFolders::RemoveEmptySubFolders() {
    ForEachKnownSubFolderChildrenFirst([&](int i, const std::string& entry) {
        folders_[i] = plat::Folder();
        plat::RmDir(Root().WinPath(entry));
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
