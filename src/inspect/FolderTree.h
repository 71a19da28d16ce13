#pragma once
// The nodes of the analyzer's folder tree: the mods folder, one node per mod of the main
// list, and one per known game folder that the mod holds, each below its parent folder.

#include <string>
#include <vector>

namespace inspect {

struct FolderNode {
    std::string key;        // unique within the tree, in any case
    std::string text;
    std::string parentKey;  // empty for the root
};

inline const char* const RootKey = "Mods";
inline const char* const RootText = "mods";

// `rows`: the main list's rows up to the first empty one; `programFolder`: the folder that
// holds mods. Nodes come in the order they are added to the tree; a parent before its children.
std::vector<FolderNode> FolderTreeNodes(const std::vector<std::string>& rows, const std::string& programFolder);

}  // namespace inspect
