#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <iterator>

#include "platform/Picture.h"
#include "platform/Platform.h"

namespace plat {

struct Picture::Impl {
    QImage image;
};

Picture::Picture() : impl_(std::make_unique<Impl>()) {}
Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Load(const std::string& winPath) {
    const std::string hostPath = Files().HostPath(winPath);
    return hostPath.empty() ? nullptr : Decode(hostPath);
}

std::shared_ptr<Picture> Picture::Decode(const std::string& hostPath) {
    QImageReader reader(QString::fromStdString(hostPath));
    // What the file holds decides, not what its name says.
    reader.setDecideFormatFromContent(true);
    // The classic picture loader reads bitmaps, JPEG, GIF and icons, nothing newer: a PNG
    // behind a picture's name counts as no picture.
    static const QByteArray readable[] = {"bmp", "jpeg", "jpg", "gif", "ico", "cur"};
    const QByteArray format = reader.format().toLower();
    if (std::find(std::begin(readable), std::end(readable), format) == std::end(readable)) return nullptr;
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    std::shared_ptr<Picture> picture(new Picture());
    picture->impl_->image = std::move(image);
    return picture;
}

std::shared_ptr<Picture> ProgramIcon() {
    // Decoded once: the program and its main window both take it at start-up.
    static const std::shared_ptr<Picture> icon = Picture::BuiltInIcon();
    return icon;
}

// The icon's plain pixels (red, green, blue, alpha; rows top-down) as its .ico holds them:
// any image reader would load the image-format plugins at start-up.
std::shared_ptr<Picture> Picture::BuiltInIcon() {
    constexpr int side = 32;
    QFile file(QStringLiteral(":/tarvelle/Tarvelle.rgba"));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray pixels = file.readAll();
    if (pixels.size() != side * side * 4) return nullptr;
    const QImage plain(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                       QImage::Format_RGBA8888);
    std::shared_ptr<Picture> picture(new Picture());
    // As the icon reader gives it.
    picture->impl_->image = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return picture;
}

int Picture::WidthPx() const { return impl_->image.width(); }
int Picture::HeightPx() const { return impl_->image.height(); }
const QImage& Picture::Image() const { return impl_->image; }

}  // namespace plat
