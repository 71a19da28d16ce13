#pragma once
// The system clipboard, for pictures.

#include <memory>

namespace plat {

class Picture;

// The system clipboard, for pictures: SetPicture empties it, then puts the picture there
// (none: it stays empty). Failures are not reported.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetPicture(const std::shared_ptr<Picture>& picture) = 0;
};

class HostClipboard : public Clipboard {
public:
    void SetPicture(const std::shared_ptr<Picture>& picture) override;
};

// Keeps what was put there (tests).
class RecordingClipboard : public Clipboard {
public:
    void SetPicture(const std::shared_ptr<Picture>& p) override {
        picture = p;
        ++puts;
    }
    std::shared_ptr<Picture> picture;
    int puts = 0;
};

}  // namespace plat
