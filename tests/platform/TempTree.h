#pragma once
// A temporary folder mapped as drive C:, for tests of the platform layer on a real disk.

#include <functional>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace platformtest {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string root;  // host folder; drive C:
    std::string Host(const std::string& rel) const { return root + "/" + rel; }
    void File(const std::string& rel, const std::string& content = "x") const;  // makes parent folders
    void Folder(const std::string& rel) const;
    plat::DriveMap Drives() const;
};

// Makes a named pipe at `hostPath`: opening it to read waits for a writer.
void MakeFifo(const std::string& hostPath);
// Whether `read` comes back within a few seconds. One stuck waiting for a writer of the pipe at
// `fifo` is let go by opening the pipe's other end, so that the test fails instead of hanging.
bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& read);

// Runs `check` where the permission bits hold: directly for an ordinary user, in a child
// process that has given up root otherwise. Nullopt when no such child could be made.
std::optional<bool> WithoutRoot(const std::function<bool()>& check);

}  // namespace platformtest
