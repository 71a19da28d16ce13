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

}  // namespace testsupport
