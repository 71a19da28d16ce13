#pragma once
// The definition file FileList.txt: what a fresh game installation holds in the game's known
// folders, one line per file ("name;size;date and time"), under one heading per folder.
// Written by the recompile command, read by the modified/new file finder.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Regional.h"

namespace audit {

inline const char* const DefinitionFileName = "FileList.txt";
// <program folder>\FileList.txt
std::string DefinitionFilePath(const std::string& programFolder);

// ---- Writing --------------------------------------------------------------------------------

// Why the game folder cannot be described: the whole text of the message box.
struct NoDescription {
    std::string message;
};
// The file's lines for the game folder as it is now, in folder-table order; none when the
// known folders hold no plain file at all, or one of them cannot be read whole.
std::variant<std::vector<std::string>, NoDescription> DescribeGameFolder(const std::string& gameFolder);
// The recompile command: asks, writes through a temporary file, and tells how it went.
void RecompileDefinitionFile();

// ---- Reading --------------------------------------------------------------------------------

// A line of the file by the reader's rules: a heading ("folder = " and the folder's name),
// a blank line, or a file line.
struct FileLine {
    int number;          // counting every line from 1
    std::string text;
    bool heading = false;
};
// The lines that are not blank; nullopt when the file cannot be read. A lone LF also ends a
// line, as hand-edited files have them.
std::optional<std::vector<FileLine>> ReadDefinitionLines(const std::string& path);
// The folder name of a heading line.
std::string HeadingFolder(const FileLine& line);
// The fields of a file line, split at every ";".
std::vector<std::string> SplitFields(const std::string& line);

// What the finder shows as the normal totals: the number of file lines and the sum of their
// size fields (each read as the classic Val reads it). An unreadable file gives zeros.
struct DefinitionTotals {
    long long files = 0;
    double size = 0;
};
DefinitionTotals CountDefinitionFile(const std::string& path);

// A file line as the table holds it.
struct DefinitionEntry {
    std::string line;     // the whole line
    std::string name;     // its first field
    std::int64_t size;
    plat::DateTime time;
};

// Why a definition file cannot be used for a scan.
struct Unusable {
    std::string message;  // the whole text of the message box
};

// The definition table: the file lines by folder code, name-length bucket and the name in
// any case. The first line of a name in file order counts; a heading that comes again starts
// its lines over the earlier section's, line by line within each bucket.
class DefinitionIndex {
public:
    // Reads and checks the whole file under these regional settings.
    static std::variant<DefinitionIndex, Unusable> Load(const std::string& path, const plat::Regional& regional);
    // The matching line, or null. `bucket` is LenCappedAt31 of the name.
    const DefinitionEntry* Find(const std::string& name, int folderCode, int bucket) const;

private:
    std::vector<DefinitionEntry> entries_;
    std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace audit
