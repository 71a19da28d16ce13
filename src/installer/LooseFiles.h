#pragma once
// The loose files of a mod: the plain files of its root folder, sorted into the file types the
// game keeps in its own sub-folders, and moved there inside the mod.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace installer {

// Types are numbered 1 to 19; number 5 is no type.
constexpr int LastType = 19;

struct LooseType {
    int number;
    const char* listText;     // row of the type list, entry of the help selector
    int target;               // the FolderNames entry its files move into
    const char* helpFiles;    // the help's two lines
    const char* helpFolder;
};
// The 18 types in type order.
const std::vector<LooseType>& LooseTypes();
const LooseType& TypeNumber(int number);                    // 1..19 without 5
const LooseType* TypeByListText(const std::string& text);   // any case; null when none

// One file of a type, as the scan listed it.
struct TypeFile {
    std::size_t file;         // its place in the listing
    std::string shown;        // its row in the file list: lower-cased for the weapon types
    std::string movedName;    // its name in the target folder
};

struct LooseScan {
    std::vector<std::string> ModFiles;                          // plain files of the root, listing order
    std::array<std::vector<TypeFile>, LastType + 1> TypeFiles;  // [1..19], each in listing order
    bool Present(int type) const { return !TypeFiles[type].empty(); }
};

// Lists the root (a folder path ending in a backslash) and applies every type's rule to every
// file. ODF files are read once each; a file that cannot be read holds no include line.
LooseScan ClassifyLooseFiles(const std::string& modRoot);

struct MoveCount {
    long moved = 0;
    long failed = 0;          // ticked, still there, and not moved
};
// Moves every file of the scan whose tick is set (ticked(type, k): the k-th file of the type,
// from 0) into its type's folder of the game's folder skeleton in the root, replacing a file of
// that name, and removes every known folder of the root that is empty afterwards.
// A file moves at most once, under the first ticked type in the order the move takes them;
// a file gone since the scan is passed over.
MoveCount InstallLooseFiles(const std::string& modRoot, const LooseScan& scan,
                            const std::function<bool(int type, std::size_t k)>& ticked);

}  // namespace installer
