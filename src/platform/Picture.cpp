#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/HostIo.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

namespace plat {

namespace {

// Whether an uncompressed bitmap's file ends before the pixels its header promises: the
// classic loader refuses such a file, where Qt's shows what is there and the rest black.
bool BitmapCutShort(QIODevice& file) {
    const QByteArray head = file.peek(34);
    if (head.size() < 34) return false;   // too short for a header: the decoder refuses it itself
    auto number = [&](int at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<quint8>(head[at + i]);
        return v;
    };
    const qint64 offset = number(10, 4);
    qint64 width, height, bits, compression = 0;
    if (number(14, 4) == 12) {   // the old core header
        width = number(18, 2), height = number(20, 2), bits = number(24, 2);
    } else {
        width = static_cast<qint32>(number(18, 4)), height = static_cast<qint32>(number(22, 4));
        bits = number(28, 2), compression = number(30, 4);
    }
    // Compressed pixels have no size to hold the file to (0: none, 3 and 6: bit fields).
    if (compression != 0 && compression != 3 && compression != 6) return false;
    if (width <= 0 || height == 0 || bits == 0) return false;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // The last row may come without its padding.
    return file.size() < offset + rowBytes * (std::abs(height) - 1) + (width * bits + 7) / 8;
}

}  // namespace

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
    struct stat st {};
    const int fd = hostio::OpenPlainToRead(hostPath, st);
    if (fd < 0) return nullptr;
    // A file bigger than the most the decoder makes of one is no picture: the JPEG decoder
    // would read all of it, seconds a gigabyte, looking for one.
    const qint64 largest = static_cast<qint64>(QImageReader::allocationLimit()) << 20;
    if (largest > 0 && st.st_size > largest) {
        ::close(fd);
        return nullptr;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    QImageReader reader(&file);
    // What the file holds decides, not what its name says.
    reader.setDecideFormatFromContent(true);
    // The classic picture loader reads bitmaps, JPEG, GIF and icons, nothing newer: a PNG
    // behind a picture's name counts as no picture.
    static const QByteArray readable[] = {"bmp", "jpeg", "jpg", "gif", "ico", "cur"};
    const QByteArray format = reader.format().toLower();
    if (std::find(std::begin(readable), std::end(readable), format) == std::end(readable)) return nullptr;
    if (format == "bmp" && BitmapCutShort(file)) return nullptr;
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
