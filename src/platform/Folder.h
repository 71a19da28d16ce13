#pragma once
// One folder opened once, with an index of its entries by name in any case. Commands that
// handle thousands of files in a few folders (install, uninstall) work through these: each
// folder's Windows path is resolved and listed once per command, and every file operation is
// made relative to the open folder.

#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

class FileSystem;

class Folder {
public:
    struct Entry {
        std::string name;    // as stored
        bool file = false;   // a plain file (a link to one too)
        bool folder = false; // a folder (a link to one too)
        bool link = false;
    };

    Folder() = default;
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The folder of a Windows path text, links followed; not open when it is missing.
    static Folder Open(const FileSystem& files, const std::string& winPath);
    // The sub-folder `name` (any case) of this one. With `noLinks` a sub-folder that is a link
    // is not opened (and `Linked()` says why).
    Folder Sub(const std::string& name, bool noLinks) const;

    bool IsOpen() const { return fd_ >= 0; }
    bool Linked() const { return linked_; }
    const std::string& WinPath() const { return win_; }   // ends in a backslash
    std::string WinPath(const std::string& name) const { return win_ + name; }

    // The entry of that name: the exact name first, else the first in listing order that
    // differs only in case.
    const Entry* Find(const std::string& name) const;
    bool HasFile(const std::string& name) const;
    // Every entry Windows could hold a name for, hidden ones too, in listing order.
    std::vector<Entry> Entries() const;
    // Plain files that are neither hidden nor links, in listing order.
    std::vector<std::string> PlainFiles() const;

    bool SameDevice(const Folder& other) const { return IsOpen() && other.IsOpen() && dev_ == other.dev_; }
    // The same folder, whatever ways its two Windows paths took (a link, another drive letter).
    bool SameFolder(const Folder& other) const { return SameDevice(other) && ino_ == other.ino_; }

private:
    friend class FileSystem;
    void Read();
    void Added(const std::string& name, bool folder = false);   // a plain file (or a folder) made here
    void Removed(std::string name);   // a copy: the name may be the entry that goes

    int fd_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    bool linked_ = false;
    std::string win_;
    std::unordered_map<std::string, Entry> exact_;
    std::unordered_map<std::string, std::vector<std::string>> folded_;  // stored names, each list sorted
};

}  // namespace plat
