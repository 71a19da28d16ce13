// Sound playback and the clipboard, through Qt.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSoundEffect>
#include <QUrl>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "platform/Sound.h"

namespace plat {

struct HostSound::Impl {
    std::unique_ptr<QSoundEffect> playing;
};

HostSound::HostSound(FileSystem& files) : files_(files), impl_(std::make_unique<Impl>()) {}
HostSound::~HostSound() = default;

void HostSound::PlayAsync(const std::string& winPath) {
    if (impl_->playing) impl_->playing->stop();
    impl_->playing.reset();
    const std::string host = files_.HostPath(winPath);
    if (!QCoreApplication::instance() || !hostio::IsRegular(host)) return;
    // A fresh effect per sound: the old one is stopped and gone, and the new one starts as
    // soon as it has loaded. One that cannot be decoded stays silent.
    impl_->playing = std::make_unique<QSoundEffect>();
    impl_->playing->setSource(QUrl::fromLocalFile(QString::fromStdString(host)));
    impl_->playing->play();
}

void HostClipboard::SetPicture(const std::shared_ptr<Picture>& picture) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    if (picture) clipboard->setImage(picture->Image());
}

}  // namespace plat
