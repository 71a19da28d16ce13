// Sound playback through Qt Multimedia, built as the module the program loads at its first
// sound.
#include <QSoundEffect>
#include <QUrl>

#include <memory>

#include "platform/SoundPlayer.h"

namespace {

class QtSoundPlayer : public plat::SoundPlayer {
public:
    void Stop() override {
        if (playing_) playing_->stop();
        playing_.reset();
    }

    void Play(const std::string& hostPath) override {
        Stop();
        // A fresh effect per sound: the old one is stopped and gone, and the new one starts as
        // soon as it has loaded. One that cannot be decoded stays silent.
        playing_ = std::make_unique<QSoundEffect>();
        playing_->setSource(QUrl::fromLocalFile(QString::fromStdString(hostPath)));
        playing_->play();
    }

private:
    std::unique_ptr<QSoundEffect> playing_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) plat::SoundPlayer* TarvelleMakeSoundPlayer() {
    return new QtSoundPlayer();
}
