// The tool started headless over a mods folder of 300 mods with 3 addons each, left alone for
// a moment as between a user's changes (the platform trusts what it learnt about a folder only
// once the folder has settled).
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "forms/Forms.h"
#include "library/Program.h"
#include "support/Sandbox.h"

namespace bench {

constexpr int Mods = 300;
constexpr int AddonsPerMod = 3;

struct ModsFolder {
    testsupport::Sandbox sandbox;
    std::vector<std::string> addonFolders;  // host: each mod's Addon

    ModsFolder() {
        for (int m = 0; m < Mods; ++m) {
            char name[32];
            std::snprintf(name, sizeof name, "Mod %03d", m);
            const std::string addon = sandbox.Mods(std::string(name) + "/Addon");
            for (int a = 0; a < AddonsPerMod; ++a) testsupport::MakeDirs(addon + "/Addon " + std::to_string(a));
            testsupport::WriteFile(sandbox.Mods(std::string(name) + "/ModInfo.txt"), "Author: me\r\n");
            addonFolders.push_back(addon);
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        library::NewRun();
        forms::App().SetBackend(&sandbox.backend);
        library::Start();
    }
    ~ModsFolder() { library::NewRun(); }
};

inline ModsFolder& Fixture() {
    static ModsFolder fixture;
    return fixture;
}

}  // namespace bench
