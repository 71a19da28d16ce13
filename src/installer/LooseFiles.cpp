#include "installer/LooseFiles.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "common/KnownFolders.h"
#include "common/modMisc.h"
#include "platform/Folder.h"
#include "platform/Platform.h"

namespace installer {

namespace {

constexpr const char* OdfHelp = "Files included: *.odf with '#included \"(various things)\"'";

const std::vector<LooseType> Types = {
    {1, "Bzn", 41, "Files included: *.bzn", "Copied to: bzn"},
    {2, "Textures\\Rgb", 78, "Files included: *.tga", "Copied to: Textures\\rgb"},
    {3, "Techtree", 75, "Files included: *.tt", "Copied to: Techtree"},
    {4, "Sprites", 74, "Files included: *.spr", "Copied to: Sprites"},
    {6, "Sod\\Software", 67, "Files included: Mnebula1-5.sod, wcorbrfr.sod, wshldadd.sod, wstoptim.sod",
     "Copied to: Sod\\Software"},
    {7, "Sod", 66, "Files included: *.sod (Other than the Sod\\Software ones)", "Copied to: Sod"},
    {8, "Odf\\Ships", 57, OdfHelp, "Copied to: odf\\Ships"},
    {9, "Odf\\Stations", 59, OdfHelp, "Copied to: odf\\Stations"},
    {10, "Odf\\Commands", 55, OdfHelp, "Copied to: odf\\Commands"},
    {11, "Odf\\Weapons\\Phasers", 61, "Files included: *phas*.odf", "Copied to: odf\\Weapons\\Phasers"},
    {12, "Odf\\Weapons\\Photons", 62, "Files included: *phot*.odf or *artil*.odf or *plas*.odf",
     "Copied to: odf\\Weapons\\Photons"},
    {13, "Odf\\Weapons\\Pulse", 63, "Files included: *pulse*.odf", "Copied to: odf\\Weapons\\Pulse"},
    {14, "Objectives", 53, "Files included: cv*.txt", "Copied to: Objectives"},
    {15, "Missions", 52, "Files included: *.drl, *.dsl", "Copied to: Missions"},
    {16, "Ai\\Aips", 4, "Files included: *.aip", "Copied to: Ai\\Aips"},
    {17, "Ai", 3, "Files included: strategic_AI_config.txt", "Copied to: Ai"},
    {18, "Animations", 2, "Files included: cv*.bik, Intro.bik, other intros", "Copied to: Animations"},
    {19, "ShipImages", 13, "Files included: (filename).bmp when (filename).odf exists",
     "Copied to: bitmaps\\AdmiralsLog\\ShipImages"},
};

// The order in which the move takes the types; among the ODF types the first ticked one wins.
constexpr std::array<int, 18> MoveOrder = {1, 2, 3, 4, 7, 6, 19, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

constexpr std::array<const char*, 8> SoftwareModels = {"mnebula1.sod", "mnebula2.sod", "mnebula3.sod", "mnebula4.sod",
                                                       "mnebula5.sod", "wcorbrfr.sod", "wshldadd.sod", "wstoptim.sod"};
constexpr std::array<const char*, 4> IntroMovies = {"intro.bik", "kelbrix.bik", "PyrethSoftware.bik", "Solvane.bik"};

// The last `n` characters, lower-cased; empty when the name is shorter. The endings sought are
// plain ASCII, so bytes stand for characters here.
std::string Ending(const std::string& name, std::size_t n) {
    return name.size() < n ? std::string() : modMisc::LCase(name.substr(name.size() - n));
}

bool StartsWithCv(const std::string& name) { return modMisc::LCase(name.substr(0, 2)) == "cv"; }

template <class Names>
bool IsOneOf(const std::string& name, const Names& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Contains, as the shared module tests it: lower-cases `name` in place.
bool Contains(std::string& name, const char* sought) {
    std::string copy = sought;
    return modMisc::ContainsText(name, copy);
}

// The listed files by their name in any case: the exact name first, else the first in
// listing order, as the file system finds a name.
class NameIndex {
public:
    explicit NameIndex(const std::vector<std::string>& files) : files_(files) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            exact_.emplace(files[i], i);
            folded_.emplace(plat::FoldUpper(files[i]), i);   // keeps the first
        }
    }
    const std::string* Find(const std::string& name) const {
        if (auto it = exact_.find(name); it != exact_.end()) return &files_[it->second];
        auto it = folded_.find(plat::FoldUpper(name));
        return it != folded_.end() ? &files_[it->second] : nullptr;
    }

private:
    const std::vector<std::string>& files_;
    std::unordered_map<std::string, std::size_t> exact_, folded_;
};

// Every type whose rule the file meets, in type order.
void Classify(LooseScan& scan, std::size_t i, const std::string& modRoot, const NameIndex& index) {
    const std::string& listed = scan.ModFiles[i];
    auto add = [&](int type, std::string shown, std::string moved) {
        scan.TypeFiles[type].push_back(TypeFile{i, std::move(shown), std::move(moved)});
    };
    auto addListed = [&](int type) { add(type, listed, listed); };
    const std::string ending = Ending(listed, 4);
    const std::string lower = modMisc::LCase(listed);

    if (ending == ".bzn") addListed(1);
    if (ending == ".tga") addListed(2);
    if (Ending(listed, 3) == ".tt") addListed(3);
    if (ending == ".spr") addListed(4);
    const bool software = IsOneOf(lower, SoftwareModels);
    if (software) addListed(6);
    if (ending == ".sod" && !software) addListed(7);
    if (ending == ".odf") {
        const modMisc::IncludeKinds kinds = modMisc::OdfIncludeKinds(modRoot + listed);
        if (kinds.test(2)) addListed(8);
        if (kinds.test(1)) addListed(9);
        if (kinds.test(3)) addListed(10);
        // The weapon types list and move the lower-cased name.
        std::string name = listed;
        if (Contains(name, "phas")) add(11, name, name);
        if (Contains(name, "phot") || Contains(name, "artil") || Contains(name, "plas")) add(12, name, name);
        if (Contains(name, "pulse")) add(13, name, name);
    }
    if (ending == ".txt" && StartsWithCv(listed)) addListed(14);
    if (ending == ".drl" || ending == ".dsl") addListed(15);
    if (ending == ".aip") addListed(16);
    if (lower == "strategic_ai_config.txt") addListed(17);
    if (IsOneOf(listed, IntroMovies) || (ending == ".bik" && StartsWithCv(listed))) addListed(18);
    if (ending == ".bmp") {
        const std::string base = listed.substr(0, listed.size() - 4);
        // The picture takes its name from the ODF file beside it.
        if (const std::string* odf = index.Find(base + ".odf")) add(19, listed, odf->substr(0, odf->size() - 4) + ".bmp");
    }
}

// Moves one file from the open root into an open folder and keeps it under the name moved: a
// file of that name in any case is replaced in one step, never deleted first.
bool MoveInto(plat::Folder& root, const std::string& listed, plat::Folder& folder, const std::string& name) {
    plat::FileSystem& files = plat::Files();
    const plat::Folder::Entry* existing = folder.Find(name);
    if (!existing) return files.MoveNew(root, listed, folder, name);
    const std::string stored = existing->name;
    if (!files.MoveOver(root, listed, folder, stored)) return false;
    if (stored != name) files.MoveNew(folder, stored, folder, name);   // the moved name's case
    return true;
}

}  // namespace

const std::vector<LooseType>& LooseTypes() { return Types; }

const LooseType& TypeNumber(int number) {
    for (const auto& t : Types)
        if (t.number == number) return t;
    throw std::out_of_range("no loose-file type " + std::to_string(number));
}

const LooseType* TypeByListText(const std::string& text) {
    for (const auto& t : Types)
        if (plat::EqualsNoCase(t.listText, text)) return &t;
    return nullptr;
}

LooseScan ClassifyLooseFiles(const std::string& modRoot) {
    LooseScan scan;
    scan.ModFiles = plat::List(modRoot, plat::vbNormal);
    const NameIndex index(scan.ModFiles);
    for (std::size_t i = 0; i < scan.ModFiles.size(); ++i) Classify(scan, i, modRoot, index);
    return scan;
}

MoveCount InstallLooseFiles(const std::string& modRoot, const LooseScan& scan,
                            const std::function<bool(int, std::size_t)>& ticked) {
    // Each folder is opened and indexed once for the whole command. Of the game's folder
    // skeleton only the folders that receive a file are made (a folder that is there already,
    // in any case, is not made again): the ones left empty would go again at the end.
    modMisc::KnownFolders folders(modRoot, false);
    plat::Folder& root = folders.Root();

    // What each listed file may move as, in the order the move takes the types.
    struct Choice { int type; std::size_t k; };
    std::vector<std::vector<Choice>> choices(scan.ModFiles.size());
    for (int type : MoveOrder)
        for (std::size_t k = 0; k < scan.TypeFiles[type].size(); ++k) choices[scan.TypeFiles[type][k].file].push_back({type, k});

    MoveCount count;
    // Names that differ only in case are two files here; the second must not replace the first.
    std::set<std::pair<int, std::string>> movedTo;
    for (std::size_t i = 0; i < scan.ModFiles.size(); ++i) {
        std::vector<Choice> wanted;
        std::copy_if(choices[i].begin(), choices[i].end(), std::back_inserter(wanted),
                     [&](const Choice& c) { return ticked(c.type, c.k); });
        const std::string& listed = scan.ModFiles[i];
        // A file gone since the scan is no failure; one of another case in its place is not it.
        const plat::Folder::Entry* there = root.Find(listed);
        if (wanted.empty() || !there || !there->file || there->name != listed) continue;
        auto moveAs = [&](const Choice& c) {
            const int entry = TypeNumber(c.type).target;
            const std::string& name = scan.TypeFiles[c.type][c.k].movedName;
            std::pair<int, std::string> key{entry, plat::FoldUpper(name)};
            if (movedTo.contains(key) || !MoveInto(root, listed, folders.Made(entry), name)) return false;
            movedTo.insert(std::move(key));
            return true;
        };
        const bool moved = std::any_of(wanted.begin(), wanted.end(), moveAs);
        ++(moved ? count.moved : count.failed);
    }
    folders.RemoveEmptyOpenSubFolders();
    return count;
}

}  // namespace installer
