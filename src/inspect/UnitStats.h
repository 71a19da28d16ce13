#pragma once
// The ten unit statistics the analyzer shows for a ship's or a station's definition file.

#include <array>
#include <string>

namespace inspect {

constexpr int StatCount = 10;
// In the order of the labels, from the top.
inline constexpr std::array<const char*, StatCount> StatKeys = {
    "unitName", "race", "buildTime", "officerCost", "crewCost",
    "dilithiumCost", "metalCost", "latinumCost", "maxHealth", "shieldRate",
};

// "<key> = (File does not contain '<key>')".
std::string DefaultStatCaption(int stat);

// The captions for the file at a Windows path. A line counts for a key when it starts with
// the key, a blank and "=" (exact case, at the first column); its caption is the key, " = "
// and the line from the character after the next one on. The last such line wins; a key
// without one, or a file that cannot be read, keeps its default caption. The file is read
// as a stream, so a huge or binary file costs time, not memory.
std::array<std::string, StatCount> ReadUnitStats(const std::string& winPath);

}  // namespace inspect
