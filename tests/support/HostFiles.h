#pragma once
// Small file helpers on host paths, for tests of every layer.

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

void WriteFile(const std::string& hostPath, const std::string& content);  // makes parent folders
std::string ReadFile(const std::string& hostPath);
bool Exists(const std::string& hostPath);
void MakeDirs(const std::string& hostPath);
// A real, all-black 24-bit bitmap of the given size.
std::string Bitmap(int width, int height);
// Every file below a host folder as "relative/path" -> content, for comparing folders.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& hostFolder);

// While it lives, the calling thread (and the threads it starts) obeys file permissions even as
// root, so that a chmod can make a folder or a file unreadable. ok() is false where the
// override cannot be given up.
class PermissionsObeyed {
public:
    PermissionsObeyed();
    ~PermissionsObeyed();
    PermissionsObeyed(const PermissionsObeyed&) = delete;
    PermissionsObeyed& operator=(const PermissionsObeyed&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = true;
    bool dropped_ = false;
    unsigned saved_ = 0;
};

}  // namespace testsupport
