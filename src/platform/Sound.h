#pragma once
// Wave sounds.

#include <memory>
#include <string>
#include <vector>

namespace plat {

// Wave sounds, played without waiting for their end. A new sound stops the one playing; a
// missing file or one that holds no sound plays nothing. The result is not reported.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlayAsync(const std::string& winPath) = 0;
};

// Through Qt Multimedia, on the program's event loop; its module is loaded at the first sound
// from the program's folder (SoundPlayer.h).
class HostSound : public Sound {
public:
    HostSound(class FileSystem& files, const std::string& programFolder);
    ~HostSound() override;
    void PlayAsync(const std::string& winPath) override;

private:
    FileSystem& files_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Records what would have been played (tests).
class RecordingSound : public Sound {
public:
    void PlayAsync(const std::string& winPath) override { played.push_back(winPath); }
    std::vector<std::string> played;
};

}  // namespace plat
