#pragma once
// The short (8.3) forms of paths.

#include <chrono>
#include <optional>
#include <string>

namespace plat {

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

}  // namespace plat
