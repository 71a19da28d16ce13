#include "gui/FontSetUp.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

namespace gui {

namespace {

void* ReadFontConfiguration(void*) {
    // Whichever of this and Qt's own FcInit finishes first publishes its configuration
    // (atomically); the other throws its copy away. The program may end while this still
    // runs: it ends at once (_Exit), and this thread holds nothing but fontconfig's memory.
    FcInit();
    return nullptr;
}

}  // namespace

void StartFontSetUp() {
    // Without the thread Qt reads the configuration itself, only later.
    pthread_t thread;
    if (pthread_create(&thread, nullptr, ReadFontConfiguration, nullptr) == 0) pthread_detach(thread);
}

}  // namespace gui
