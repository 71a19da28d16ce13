#pragma once
// The per-user settings store.

#include <string>

namespace plat {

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

}  // namespace plat
