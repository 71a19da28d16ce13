// The tool: the Qt backend over the host platform, then the main window's start-up.

#include <cstdio>
#include <cstdlib>

#include "forms/Forms.h"
#include "gui/FontSetUp.h"
#include "gui/QtBackend.h"
#include "library/Program.h"
#include "platform/Platform.h"

namespace {

// The windows live in statics that would still talk to the backend while being torn down:
// the program ends as End() does, at once.
[[noreturn]] void Finish(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    gui::StartFontSetUp();
    gui::QtBackend backend(argc, argv);
    auto platform = plat::Platform::FromHost();
    plat::SetHost(platform.get());
    const auto icon = plat::ProgramIcon();
    backend.SetDefaultIcon(icon.get());
    forms::App().SetBackend(&backend);
    try {
        library::Start();
    } catch (const forms::ProgramEnded&) {
        Finish(0);
    }
    Finish(backend.Exec());
}
