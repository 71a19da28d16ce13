#pragma once
// The collected ODF paths of one run, for asking whether a referenced file exists: a name
// exists when some collected path ends with it, compared without regard to case. The ending
// is plain text, not bound to a folder separator.

#include <string>
#include <vector>

namespace audit {

class OdfFileIndex {
public:
    void Build(const std::vector<std::vector<std::string>>& rows);
    // An empty name always exists.
    bool Exists(const std::string& name) const;

private:
    // Each path case-folded and reversed, sorted: an ending becomes a prefix.
    std::vector<std::string> reversed_;
};

}  // namespace audit
