// Sound playback and the clipboard, through Qt.
#include <dlfcn.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include "platform/SoundPlayer.h"

namespace plat {

struct HostSound::Impl {
    std::vector<std::string> modules;   // where the player module may lie, in the order tried
    bool loaded = false;
    std::unique_ptr<SoundPlayer> player;

    // The player of the first module that loads, loaded at the first sound; null when none.
    SoundPlayer* Player() {
        if (loaded) return player.get();
        loaded = true;
        for (const std::string& module : modules) {
            // Never unloaded: the player's Qt objects live in it until the program ends.
            void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) continue;
            if (auto make = reinterpret_cast<SoundPlayer* (*)()>(::dlsym(handle, SoundPlayerEntry))) {
                player.reset(make());
                break;
            }
        }
        return player.get();
    }
};

HostSound::HostSound(FileSystem& files, const std::string& programFolder) : files_(files), impl_(std::make_unique<Impl>()) {
    // Beside the program, else where the build put it (a copy of the program elsewhere).
    impl_->modules = {hostio::Join(programFolder, TARVELLE_SOUND_MODULE), TARVELLE_SOUND_MODULE_BUILT};
}
HostSound::~HostSound() = default;

void HostSound::PlayAsync(const std::string& winPath) {
    if (impl_->player) impl_->player->Stop();
    const std::string host = files_.HostPath(winPath);
    if (!QCoreApplication::instance() || !hostio::IsRegular(host)) return;
    if (SoundPlayer* player = impl_->Player()) player->Play(host);
}

void HostClipboard::SetPicture(const std::shared_ptr<Picture>& picture) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    if (picture) clipboard->setImage(picture->Image());
}

}  // namespace plat
