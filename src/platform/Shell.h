#pragma once
// Opening folders, documents, web pages and programs.

#include <string>
#include <vector>

namespace plat {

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

}  // namespace plat
