#include "inspect/FolderTree.h"

#include <array>
#include <optional>
#include <unordered_set>

#include "common/modMisc.h"
#include "platform/Platform.h"

namespace inspect {

namespace {

constexpr int KnownFolders = modMisc::FolderCount - 1;   // the last entry is the mod itself

// Node texts are the entries' last components; two show in lower case.
std::string NodeText(int entry) {
    if (entry == 9) return "buttons";
    if (entry == 50) return "logs";
    return modMisc::FolderLastName(entry);
}

// The entry of an entry's parent folder; none for a first-level folder.
std::optional<int> ParentEntry(int entry) {
    const int parent = modMisc::ParentFolderIndex(entry);
    return parent == modMisc::FolderCount ? std::nullopt : std::optional(parent);
}

// Keys already given, compared in any case as the tree compares them. A key that is taken
// (a mod called "Mods", a mod "Ai0" beside row 0's "Ai") gets the first free "<key>~<n>".
class Keys {
public:
    std::string Unique(const std::string& wanted) {
        std::string key = wanted;
        for (int n = 2; !taken_.insert(plat::FoldUpper(key)).second; ++n) key = wanted + "~" + std::to_string(n);
        return key;
    }

private:
    std::unordered_set<std::string> taken_;
};

struct Layout {
    std::array<std::optional<int>, KnownFolders + 1> parent;
    std::array<std::string, KnownFolders + 1> text;
};

const Layout& TableLayout() {
    static const Layout layout = [] {
        Layout l;
        modMisc::ForEachKnownSubFolder([&](int j, const std::string&) {
            l.parent[j] = ParentEntry(j);
            l.text[j] = NodeText(j);
        });
        return l;
    }();
    return layout;
}

bool Holds(const std::vector<std::string>& folders, const std::string& name) {
    for (const auto& f : folders)
        if (plat::EqualsNoCase(f, name)) return true;
    return false;
}

// Adds the nodes of the known folders that one mod's folder holds. A folder is looked for
// among its parent's sub-folders (in any case, as the file system finds names), so a
// missing parent costs nothing and each existing folder is listed once.
void AddModFolders(const std::string& modFolder, const std::string& modKey, const std::string& suffix, Keys& keys,
                   std::vector<FolderNode>& nodes) {
    const Layout& layout = TableLayout();
    std::array<std::optional<std::vector<std::string>>, KnownFolders + 1> subFolders;   // listed on demand
    std::array<std::string, KnownFolders + 1> keyOf, pathOf;
    const auto rootFolders = plat::Files().ListFolders(modFolder);
    modMisc::ForEachKnownSubFolder([&](int j, const std::string&) {
        const auto parent = layout.parent[j];
        if (parent && keyOf[*parent].empty()) return;   // its parent is not there
        if (parent && !subFolders[*parent])
            subFolders[*parent] = plat::Files().ListFolders(modFolder + modMisc::FolderNames[*parent]);
        if (!Holds(parent ? *subFolders[*parent] : rootFolders, layout.text[j])) return;
        pathOf[j] = parent ? pathOf[*parent] + "\\" + layout.text[j] : layout.text[j];
        keyOf[j] = keys.Unique(pathOf[j] + suffix);
        nodes.push_back({keyOf[j], layout.text[j], parent ? keyOf[*parent] : modKey});
    });
}

}  // namespace

std::vector<FolderNode> FolderTreeNodes(const std::vector<std::string>& rows, const std::string& programFolder) {
    Keys keys;
    std::vector<FolderNode> nodes{{keys.Unique(RootKey), RootText, ""}};
    if (!rows.empty() && rows.front() == modMisc::NoModsRow) return nodes;

    std::vector<std::string> modKeys(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (modMisc::IsAddonRow(rows[k])) continue;
        modKeys[k] = keys.Unique(rows[k]);
        nodes.push_back({modKeys[k], rows[k], nodes.front().key});
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (modMisc::IsAddonRow(rows[k])) continue;
        const std::string modFolder = modMisc::ModsFolderOf(programFolder) + "\\" + rows[k] + "\\";
        AddModFolders(modFolder, modKeys[k], std::to_string(k), keys, nodes);
    }
    return nodes;
}

}  // namespace inspect
