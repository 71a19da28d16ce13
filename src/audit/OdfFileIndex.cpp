#include "audit/OdfFileIndex.h"

#include <algorithm>

#include "platform/Files.h"

namespace audit {
namespace {

std::string Key(const std::string& text) {
    std::string key = plat::FoldUpper(text);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void OdfFileIndex::Build(const std::vector<std::vector<std::string>>& rows) {
    reversed_.clear();
    for (const auto& row : rows)
        for (const auto& path : row) reversed_.push_back(Key(path));
    std::sort(reversed_.begin(), reversed_.end());
}

bool OdfFileIndex::Exists(const std::string& name) const {
    if (name.empty()) return true;   // also when nothing was collected
    const std::string key = Key(name);
    // The first key not below the sought one starts with it when any does.
    const auto it = std::lower_bound(reversed_.begin(), reversed_.end(), key);
    return it != reversed_.end() && it->starts_with(key);
}

}  // namespace audit
