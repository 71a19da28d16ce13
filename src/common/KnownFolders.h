#pragma once
// The known folders below a base folder (a game folder, a mod, its Backup, a destination),
// each opened and indexed once for a command, so that thousands of file operations find their
// folder without resolving and listing it again.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/modMisc.h"
#include "platform/Folder.h"

namespace modMisc {

class KnownFolders {
public:
    // Opens the base and every known folder there is below it. With `noLinks` a sub-folder
    // that is a link is not opened: nothing is followed out of it.
    KnownFolders(const std::string& base, bool noLinks);

    plat::Folder& operator[](int entry) { return folders_[entry]; }
    plat::Folder& Root() { return folders_[FolderCount]; }

    // The folder of an entry, made first (its parents too) where its parent holds nothing of
    // that name in any case (a file of that name is in the way too); not open when it cannot
    // be made. A command makes only the folders it puts something into.
    plat::Folder& Made(int entry);
    // What Made made, parents before their sub-folders.
    const std::vector<int>& MadeEntries() const { return made_; }
    // Closes the folder of an entry and removes it if it is empty.
    void RemoveIfEmpty(int entry);
    // Children before parents, so that only folders that are empty go. Each is closed first.
    void RemoveEmptySubFolders();
    // The same for the folders held open here: for a command that made its folders through
    // Made and nowhere else.
    void RemoveEmptyOpenSubFolders();
    // Temporary files a crash left behind go before the command writes anything here.
    void RemoveDebris();

    // The entry and the name of a path below the base as the folder table builds it:
    // "odf\ships\x.odf" is entry 57 and "x.odf", a bare name is the root's. None when the path
    // lies in no known folder.
    static std::optional<std::pair<int, std::string>> Split(const std::string& relative);

private:
    bool noLinks_;
    std::array<plat::Folder, FolderCount + 1> folders_;
    std::vector<int> made_;
};

}  // namespace modMisc
