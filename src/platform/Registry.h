#pragma once
// The game's registry value, from a Wine prefix.

#include <optional>
#include <string>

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

}  // namespace plat
