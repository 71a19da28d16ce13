#pragma once
// What the start-up, refresh and detector tests share on top of ToolTest.

#include <initializer_list>
#include <string>

#include "library/frmChangeCVDir.h"
#include "library/frmInstalledMods.h"
#include "library/Tool.h"

namespace testsupport {

class LibraryTest : public ToolTest {
protected:
    explicit LibraryTest(bool withRegistry = true) : ToolTest(withRegistry) {}

    // Folders below mods, as host paths relative to it ("Alpha", "Alpha/Addon/Extra").
    void MakeMods(std::initializer_list<std::string> rels) {
        for (const auto& rel : rels) MakeDirs(sb.Mods(rel));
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
