// Many installs and uninstalls of three mods with overlapping files, in a random order from a
// fixed seed, with copies that fail and runs killed in the middle. Mods come off in the reverse
// order of installing; after each uninstall the game holds what it held before that mod went
// on, and at the end it is the game it was, with no temporary file of ours anywhere.

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/ToolTest.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

struct Killed {};

using Files = std::vector<std::pair<std::string, std::string>>;

Files FilesOf(const std::string& folder) {
    auto all = Snapshot(folder);
    std::erase_if(all, [](const auto& e) { return e.first.ends_with("/"); });
    return all;
}

// A pid no process can have: the temporary files a killed run leaves carry one like it.
std::string DeadPid() {
    long max = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> max;
    return std::to_string(max + 1);
}

struct ModLayout {
    std::string name;
    std::map<std::string, std::string> files;  // relative path -> content ("=game": the game's bytes)
    std::vector<std::string> readOnly;
    bool shippedWithBackup = false;
};

class InstallSequenceTest : public ToolTest {
protected:
    InstallSequenceTest() {
        game_ = {{"odf/ships/fed1.odf", "game fed1"}, {"odf/ships/kli1.odf", "game kli1"},
                 {"odf/weapons/w1.odf", "game w1"},   {"Textures/Rgb/t1.tga", "game t1"},
                 {"readme.txt", "game readme"},       {"odf/other/races.odf", "game races"}};
        for (const auto& [rel, content] : game_) WriteFile(sb.Game(rel), content);
        fs::permissions(sb.Game("odf/ships/kli1.odf"), fs::perms::owner_write, fs::perm_options::remove);
        mods_ = {
            {"Alpha", {{"odf/ships/fed1.odf", "alpha fed1"}, {"odf/ships/kli1.odf", "=game"},
                       {"odf/ships/new1.odf", "alpha new1"}, {"readme.txt", "alpha readme"}}, {"readme.txt"}},
            {"Beta", {{"odf/ships/fed1.odf", "beta fed1"}, {"odf/weapons/w1.odf", "beta w1"},
                      {"sounds/music/m.wav", "beta m"}, {"odf/ships/new1.odf", "beta new1"}}, {"odf/weapons/w1.odf"}},
            {"Gamma", {{"odf/ships/fed1.odf", "=game"}, {"Textures/Rgb/t1.tga", "gamma t1"},
                       {"odf/other/races.odf", "gamma races"}, {"odf/ships/new1.odf", "gamma new1"}}, {}, true},
        };
        for (auto& m : mods_) {
            for (auto& [rel, content] : m.files) {
                if (content == "=game") content = game_.at(rel);
                WriteFile(sb.Mods(m.name + "/" + rel), content);
            }
            for (const auto& rel : m.readOnly)
                fs::permissions(sb.Mods(m.name + "/" + rel), fs::perms::owner_write, fs::perm_options::remove);
            if (m.shippedWithBackup) MakeDirs(sb.Mods(m.name + "/Backup"));
        }
    }

    // One command as the user gives it, answering every box it asks.
    void Command(const std::string& mod, bool install) {
        Select(mod);
        const bool backup = Exists(sb.Mods(mod + "/Backup"));
        if (install) {
            ui().Answer(forms::vbYes, "Do you want to install it?");
            if (backup) ui().Answer(forms::vbYes, "is already installed");
            main().cmdInstallMod.Click();
        } else {
            ui().Answer(forms::vbYes, "Are you sure you want to uninstall");
            if (!backup) ui().Answer(forms::vbYes, "does not appear to be installed");
            main().cmdUninstallMod.Click();
        }
        ASSERT_TRUE(ui().ScriptDone());
    }

    // The command with a fault at the `at`-th copy or move: that one fails, or the program dies
    // there, leaving what a killed copy leaves (a temporary file, a new file half written). Then
    // a fresh run gives the command again.
    void FaultyCommand(const std::string& mod, bool install, int at, bool kill) {
        int step = 0;
        bool fired = false;
        auto hook = [&, at, kill](const std::string&, const std::string& dst) {
            if (step++ != at) return true;
            fired = true;
            if (!kill) return false;
            const std::string host = sb.platform().files.HostPath(dst);
            const std::string folder = fs::path(host).parent_path().string();
            if (fs::is_directory(folder)) {
                WriteFile(folder + "/.tarvelle-" + DeadPid() + "-" + std::to_string(at), "half");
                if (!fs::exists(host)) WriteFile(host, "half written");
            }
            throw Killed{};
        };
        auto& files = sb.platform().files;
        files.beforeCopy = hook;
        files.beforeMove = hook;
        try {
            Command(mod, install);
        } catch (const Killed&) {
        }
        EXPECT_TRUE(ui().ScriptDone());
        files.beforeCopy = nullptr;
        files.beforeMove = nullptr;
        // A failed move that a copy made up for leaves nothing to repeat; an uninstall is repeated
        // while the mod still counts as installed, as the user sees it.
        if (!fired || (!install && !Exists(sb.Mods(mod + "/Backup")))) return;
        // The user starts the tool again and repeats the command.
        ASSERT_TRUE(Start());
        Command(mod, install);
    }

    const ModLayout& Layout(const std::string& name) const {
        for (const auto& m : mods_)
            if (m.name == name) return m;
        throw std::logic_error(name);
    }
    void ExpectModInGame(const std::string& mod, const std::string& when) {
        for (const auto& [rel, content] : Layout(mod).files) EXPECT_EQ(ReadFile(sb.Game(rel)), content) << mod << " " << rel << when;
    }
    std::vector<std::string> OurTemporaryFiles() {
        std::vector<std::string> found;
        for (auto& e : fs::recursive_directory_iterator(sb.root))
            if (e.path().filename().string().starts_with(".tarvelle-")) found.push_back(e.path().string());
        return found;
    }

    std::map<std::string, std::string> game_;
    std::vector<ModLayout> mods_;
};

TEST_F(InstallSequenceTest, RandomRunsWithFaultsLeaveTheGameAsItWas) {
    const Files gameAtStart = FilesOf(sb.gameHost);
    ASSERT_TRUE(Start());
    std::mt19937 rng(20261219);
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    struct Installed {
        std::string mod;
        Files gameBefore;
    };
    std::vector<Installed> stack;  // in the order of installing
    auto run = [&](const std::string& mod, bool install, const std::string& what) {
        if (!chance(50)) {
            SCOPED_TRACE(what);
            return Command(mod, install);
        }
        const int at = pick(8);
        const bool kill = chance(50);
        SCOPED_TRACE(what + (kill ? ", killed at copy or move " : ", failing copy or move ") + std::to_string(at));
        FaultyCommand(mod, install, at, kill);
    };
    auto uninstallTop = [&](const std::string& what) {
        const Installed top = stack.back();
        stack.pop_back();
        run(top.mod, false, what);
        EXPECT_EQ(FilesOf(sb.gameHost), top.gameBefore) << what;
        EXPECT_FALSE(Exists(sb.Mods(top.mod + "/Backup"))) << what;
    };

    for (int step = 0; step < 30; ++step) {
        std::vector<std::string> off;
        for (const auto& m : mods_)
            if (std::none_of(stack.begin(), stack.end(), [&](const Installed& i) { return i.mod == m.name; }))
                off.push_back(m.name);
        const int choice = pick(3);
        const std::string what = "step " + std::to_string(step);
        if (choice == 0 && !off.empty()) {
            const std::string mod = off[pick(static_cast<int>(off.size()))];
            stack.push_back({mod, FilesOf(sb.gameHost)});
            run(mod, true, what + ": install " + mod);
            ExpectModInGame(mod, what);
        } else if (choice == 1 && !stack.empty()) {
            const std::string mod = stack[pick(static_cast<int>(stack.size()))].mod;
            run(mod, true, what + ": install again " + mod);
            ExpectModInGame(mod, what);
        } else if (!stack.empty()) {
            uninstallTop(what + ": uninstall " + stack.back().mod);
        }
        if (HasFailure()) return;
    }
    while (!stack.empty()) uninstallTop("last: uninstall " + stack.back().mod);

    EXPECT_EQ(FilesOf(sb.gameHost), gameAtStart);
    EXPECT_EQ(OurTemporaryFiles(), std::vector<std::string>());
}

}  // namespace
