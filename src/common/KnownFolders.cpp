#include "common/KnownFolders.h"

#include "platform/Platform.h"

namespace modMisc {

namespace {

// The index of each known folder's parent entry, the root (79) for the top level.
const std::array<int, FolderCount + 1>& ParentEntries() {
    static const auto parents = [] {
        std::array<int, FolderCount + 1> out{};
        for (int i = 1; i < FolderCount; ++i) {
            const std::string& e = FolderNames[i];
            const std::string parent = e.substr(0, e.find_last_of('\\', e.size() - 2) + 1);
            out[i] = FolderCount;
            for (int j = 1; j < i; ++j)
                if (FolderNames[j] == parent) out[i] = j;
        }
        return out;
    }();
    return parents;
}

// The last name of a known folder entry ("odf\ships\" -> "ships").
std::string LastPart(const std::string& entry) {
    const std::string e = entry.substr(0, entry.size() - 1);
    return e.substr(e.find_last_of('\\') + 1);
}

}  // namespace

KnownFolders::KnownFolders(const std::string& base, bool noLinks) : noLinks_(noLinks) {
    Root() = plat::Folder::Open(plat::Files(), base);
    ForEachKnownFolder([&](int i, const std::string& entry) {
        if (i != FolderCount) folders_[i] = folders_[ParentEntries()[i]].Sub(LastPart(entry), noLinks_);
    });
}

std::vector<int> KnownFolders::MakeMissing() {
    std::vector<int> made;
    for (int i = 1; i < FolderCount; ++i) {
        plat::Folder& parent = folders_[ParentEntries()[i]];
        const std::string name = LastPart(FolderNames[i]);
        if (!parent.IsOpen() || parent.Find(name) || !plat::Files().MakeFolder(parent, name)) continue;
        made.push_back(i);
        folders_[i] = parent.Sub(name, noLinks_);
    }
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
