#pragma once
// The part of sound playback that needs Qt Multimedia. It lives in a module of its own that
// the program loads at its first sound: the multimedia libraries cost every start time and
// memory, and most runs play no sound.

#include <string>

namespace plat {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Stop() = 0;
    // Stops the sound playing and starts the one of a host file, without waiting for it.
    virtual void Play(const std::string& hostPath) = 0;
};

}  // namespace plat

// The module's one entry point, looked up by this name.
extern "C" plat::SoundPlayer* TarvelleMakeSoundPlayer();
inline constexpr const char* SoundPlayerEntry = "TarvelleMakeSoundPlayer";
