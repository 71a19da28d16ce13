#pragma once
// What the main window's tests share on top of ToolTest.

#include <cstdio>
#include <initializer_list>
#include <string>

#include "library/frmChangeCVDir.h"
#include "library/frmInstalledMods.h"
#include "support/ToolTest.h"

namespace testsupport {

class LibraryTest : public ToolTest {
protected:
    explicit LibraryTest(bool withRegistry = true) : ToolTest(withRegistry) {}

    // Folders below mods, as host paths relative to it ("Alpha", "Alpha/Addon/Extra").
    void MakeMods(std::initializer_list<std::string> rels) {
        for (const auto& rel : rels) MakeDirs(sb.Mods(rel));
    }
    // Mods "Mod00" to "Mod<count - 1>", then the start-up.
    void StartWithMods(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Mod%02d", i);
            MakeMods({name});
        }
        ASSERT_TRUE(Start());
    }
    library::FrmInstalledMods& installed() { return library::frmInstalledMods(); }
    library::FrmChangeCVDir& chooser() { return library::frmChangeCVDir(); }

    // Every refresh reloads the installed-mods window (it refills its list), so a closed window
    // that is loaded again after a tick tells that the tick refreshed.
    bool TickRefreshes() {
        installed().Unload();
        main().timRefreshModList.Tick();
        return installed().IsLoaded();
    }
};

class NoRegistryTest : public LibraryTest {
protected:
    NoRegistryTest() : LibraryTest(false) {}
};

}  // namespace testsupport
