#pragma once
// The other platform services the windows call: registry, settings, shell, single running
// copy, regional formats, pictures, beep and version.

#include <compare>
#include <ctime>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The game's registry value, read from a Wine prefix's system.reg (HKEY_LOCAL_MACHINE).
// Sub-keys are looked up in the view a 32-bit program sees: Software\X is first tried as
// Software\Wow6432Node\X. Key and value names match in any case; only plain text values
// (REG_SZ) are returned, with their escapes decoded.
class Registry {
public:
    explicit Registry(std::string systemRegHostPath);
    std::optional<std::string> ReadString(const std::string& subKey, const std::string& valueName) const;

private:
    std::string path_;
};

// Wave sounds, played without waiting for their end. A new sound stops the one playing; a
// missing file or one that holds no sound plays nothing. The result is not reported.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlayAsync(const std::string& winPath) = 0;
};

// Through Qt Multimedia, on the program's event loop.
class HostSound : public Sound {
public:
    explicit HostSound(class FileSystem& files);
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

// Per-user settings: application, section, key -> text, in one INI file.
// Values keep leading and trailing blanks.
class Settings {
public:
    explicit Settings(std::string iniHostPath);
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) const;
    void Save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value);

private:
    std::string path_;
};

// Shell "Open" of a Windows path text or a web address.
class Shell {
public:
    virtual ~Shell() = default;
    // True when the program that opens it could be started (not whether it then succeeded).
    virtual bool Open(const std::string& target) = 0;
};

// Folders, documents and web pages through xdg-open; .bat/.exe through wine. Always an
// argument list, never a shell string.
class HostShell : public Shell {
public:
    explicit HostShell(class FileSystem& files);
    bool Open(const std::string& target) override;

private:
    FileSystem& files_;
};

// Records what would have been opened (tests); `fails` stands for an opener that cannot start.
class RecordingShell : public Shell {
public:
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return !fails;
    }
    std::vector<std::string> opened;
    bool fails = false;
};

// The short (8.3) form of a path as Windows keeps it for a file or folder.
class ShortPaths {
public:
    virtual ~ShortPaths() = default;
    // Nullopt when there is no answer.
    virtual std::optional<std::string> Ask(const std::string& winPath) = 0;
};

// Asks Wine: `winepath -s <path>` in the tool's prefix, given at most `timeout`.
class WinePathShortPaths : public ShortPaths {
public:
    explicit WinePathShortPaths(std::string prefixHostPath,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::optional<std::string> Ask(const std::string& winPath) override;

private:
    std::string prefix_;
    std::chrono::milliseconds timeout_;
};

// The classic 8.3 form made from the path alone: a component that fits 8.3 stays as it is,
// any other becomes its first six usable characters in capitals, "~1" and at most three
// characters of its extension ("Program Files" -> "PROGRA~1").
std::string ShortPath83(const std::string& winPath);

// A lock that a second running copy sees; released by the system when the process ends,
// so a crashed copy leaves nothing behind.
class InstanceLock {
public:
    explicit InstanceLock(std::string lockHostPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when this process now holds the lock (or already held it).
    bool Acquire();
    void Release();

private:
    std::string path_;
    int fd_ = -1;
};

// A local wall-clock date and time, to the second, with no zone.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto operator<=>(const DateTime&) const = default;
};
// A file time as the local wall clock shows it.
DateTime LocalDateTime(std::time_t when);

// Regional formats. The defaults are the United States' settings.
struct Regional {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // The short date: the order of its fields ("MDY", "DMY" or "YMD"), the text between them,
    // and whether day and month keep a leading zero. The year always has four digits.
    std::string dateOrder = "MDY";
    std::string dateSeparator = "/";
    bool dayLeadingZero = false, monthLeadingZero = false;
    // The time with seconds: on a 12-hour clock with the AM/PM texts after a blank, or 24-hour.
    bool twelveHour = true, hourLeadingZero = false;
    std::string timeSeparator = ":";
    std::string amText = "AM", pmText = "PM";

    // "12.5", "3", "1,02": no grouping, no trailing zeros, the locale's decimal separator.
    std::string FormatPlain(double value) const;
    // Whole number with digit grouping ("20,000"); with Zero::Blank, zero is the empty text.
    enum class Zero { Digit, Blank };
    std::string FormatGrouped(long long value, Zero zero = Zero::Digit) const;
    // The general date-and-time text: short date, a blank, the time with seconds; the date
    // alone at exactly midnight ("11/3/2001 12:37:30 AM", "03.11.2001 00:37:30").
    std::string FormatDateTime(const DateTime& when) const;
    // Reads a date, optionally followed by a time, in this locale's date order and separator
    // only: blanks around the parts, leading zeros, missing seconds, AM/PM in any case or
    // none and two-digit years are taken. Nothing else is guessed: no other order, no day
    // and month swapped to make a date valid.
    std::optional<DateTime> ParseDateTime(const std::string& text) const;
    static Regional FromUserLocale();
    static Regional FromLocaleName(const std::string& name);   // "de_DE"
};

// A picture decoded from a file, whatever its name says.
class Picture {
public:
    static std::shared_ptr<Picture> Load(const std::string& hostPath);  // null when no picture
    int WidthPx() const;
    int HeightPx() const;
    const void* Image() const;  // the decoded QImage, for the GUI backend
    ~Picture();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Picture();
};

struct Version {
    int major = 0, minor = 0, revision = 0;
};
Version ProgramVersion();

}  // namespace plat
