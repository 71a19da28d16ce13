#include "audit/DefinitionFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "common/modMisc.h"
#include "forms/Forms.h"
#include "platform/Platform.h"

namespace audit {

namespace {

const std::string HeadingStart = "folder = ";
constexpr std::size_t LongestName = 255;

bool IsBlankLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}


// A size field: decimal digits, blanks around them allowed.
std::optional<std::int64_t> ReadSize(const std::string& field) {
    const std::string digits = modMisc::TrimBlanks(field);
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::from_chars(digits.data(), end, value).ptr != end)
        return std::nullopt;
    return value;
}

// How a name is compared: as it reads back from the code-page file, in any case.
std::string NameKey(int folderCode, int bucket, const std::string& name) {
    std::string key(1, static_cast<char>(folderCode));
    key += static_cast<char>(bucket);
    key += plat::FoldUpper(plat::AnsiToUtf8(plat::Utf8ToAnsi(name)));
    return key;
}

// Longer than any line the recompile writes.
constexpr std::size_t QuotedLength = 300;

// The line as far as a message box lays it out without delay: a line of a megabyte held the
// window up for many seconds.
std::string Quoted(const std::string& text) {
    const std::string_view start = plat::FirstChars(text, QuotedLength);
    return start.size() == text.size() ? text : std::string(start) + "...";
}

// The regional settings as the file can hold them. It is Windows-1252 text: a separator or
// an AM/PM text the code page lacks (Korean, Greek, Arabic, Japanese settings) would come back
// as "?", and the tool could not read the file it wrote itself.
plat::Regional AsTheFileHoldsIt(plat::Regional regional) {
    const auto fits = [](const std::string& text) { return plat::AnsiToUtf8(plat::Utf8ToAnsi(text)) == text; };
    const plat::Regional plain;
    if (!fits(regional.dateSeparator)) regional.dateSeparator = plain.dateSeparator;
    if (!fits(regional.timeSeparator)) regional.timeSeparator = plain.timeSeparator;
    if (!fits(regional.amText)) regional.amText = plain.amText;
    if (!fits(regional.pmText)) regional.pmText = plain.pmText;
    return regional;
}

Unusable LineUnusable(const FileLine& line, const char* reason) {
    return {"FileList.txt cannot be used: line " + std::to_string(line.number) + " " + reason + ":\r\n" +
            Quoted(line.text) + "\r\n\r\nRecompile the definition file or repair that line."};
}

}  // namespace

std::string DefinitionFilePath(const std::string& programFolder) { return programFolder + "\\" + DefinitionFileName; }

// ---- Writing --------------------------------------------------------------------------------

std::variant<std::vector<std::string>, NoDescription> DescribeGameFolder(const std::string& gameFolder) {
    const NoDescription nothing{"The Corvane folder was not found or holds no files, so the definition file was not changed."};
    if (gameFolder == modMisc::NotFoundDirectory) return nothing;
    const plat::Regional regional = AsTheFileHoldsIt(plat::Host().regional);
    std::vector<std::string> lines;
    bool anyFile = false;
    std::optional<std::string> unread;
    modMisc::ForEachKnownFolderWhile([&](int, const std::string& entry) {
        lines.emplace_back();
        lines.push_back(HeadingStart + (modMisc::GetFolderIndex(entry) == modMisc::FolderCount ? modMisc::RootDirName : entry));
        lines.emplace_back();
        // Files left out here would later be taken for new ones, ready to be deleted.
        const auto files = plat::Files().ReadPlainFiles(gameFolder + "\\" + entry);
        if (!files) {
            unread = gameFolder + "\\" + entry;
            return false;
        }
        for (const plat::FileFacts& file : *files) {
            // The fields are not escaped: such a name would not read back, and the finder
            // lists the file as new instead.
            if (file.name.find(';') != std::string::npos) continue;
            lines.push_back(file.name + ";" + std::to_string(file.size) + ";" +
                            regional.FormatDateTime(plat::LocalDateTime(file.modified)));
            anyFile = true;
        }
        return true;
    });
    if (unread)
        return NoDescription{"The folder " + plat::WithTrailingBackslash(*unread) +
                             " or one of its files could not be read, so the definition file was not changed."};
    if (!anyFile) return nothing;
    return lines;
}

void RecompileDefinitionFile() {
    if (forms::MsgBox("This will recompile the definition file used in the Find Modified/New files window. More "
                      "information in the readme. Do you wish to continue?",
                      forms::vbYesNo | forms::vbQuestion, "Recompile file list?") != forms::vbYes)
        return;
    const auto& main = modMisc::Main();
    const auto described = DescribeGameFolder(main.CVDirectory);
    if (const auto* problem = std::get_if<NoDescription>(&described)) {
        forms::MsgBox(problem->message, forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    if (!plat::Files().WriteLines(DefinitionFilePath(main.ModSelectorDirectory), std::get<0>(described))) {
        forms::MsgBox("The definition file could not be written; the old file was kept.",
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    forms::MsgBox("Compilation complete.", forms::vbOKOnly);
}

// ---- Reading --------------------------------------------------------------------------------

std::optional<std::vector<FileLine>> ReadDefinitionLines(const std::string& path) {
    const auto lines = plat::Files().ReadLines(path);
    if (!lines) return std::nullopt;
    std::vector<FileLine> out;
    int number = 0;
    for (const std::string& read : *lines) {
        // The classic reader keeps a lone LF inside the line; here it ends one too.
        std::size_t start = 0;
        for (;;) {
            const auto lf = read.find('\n', start);
            std::string text = read.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
            ++number;
            if (!IsBlankLine(text)) {
                const bool heading = text.compare(0, HeadingStart.size(), HeadingStart) == 0;
                out.push_back({number, std::move(text), heading});
            }
            if (lf == std::string::npos) break;
            start = lf + 1;
        }
    }
    return out;
}

std::string HeadingFolder(const FileLine& line) { return line.text.substr(HeadingStart.size()); }

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto cut = line.find(';', start);
        fields.push_back(line.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) return fields;
        start = cut + 1;
    }
}

DefinitionTotals CountDefinitionFile(const std::string& path) {
    DefinitionTotals totals;
    for (const FileLine& line : ReadDefinitionLines(path).value_or(std::vector<FileLine>{})) {
        if (line.heading) continue;
        ++totals.files;
        const auto fields = SplitFields(line.text);
        if (fields.size() > 1) totals.size += modMisc::Val(fields[1]);
    }
    return totals;
}

std::variant<DefinitionIndex, Unusable> DefinitionIndex::Load(const std::string& path, const plat::Regional& settings) {
    const plat::Regional regional = AsTheFileHoldsIt(settings);
    const auto lines = ReadDefinitionLines(path);
    if (!lines) return Unusable{"FileList.txt could not be read."};
    constexpr int Buckets = 32;
    // The cells of each folder and bucket in slot order, and each bucket's next slot in the
    // current section: a heading that comes again writes over the earlier cells.
    std::vector<std::vector<std::size_t>> cells((modMisc::FolderCount + 1) * Buckets);
    std::array<std::size_t, Buckets> next{};
    std::optional<int> folderCode;
    DefinitionIndex index;
    for (const FileLine& line : *lines) {
        if (line.heading) {
            folderCode = modMisc::GetFolderIndex(HeadingFolder(line));
            next.fill(0);
            continue;
        }
        if (!folderCode) return LineUnusable(line, "comes before the first folder heading");
        if (*folderCode == 0) return LineUnusable(line, "is under a folder heading that names no known folder");
        const auto fields = SplitFields(line.text);
        if (fields[0].empty()) return LineUnusable(line, "has an empty file name");
        if (plat::CharCount(fields[0]) > LongestName) return LineUnusable(line, "has a file name longer than 255 characters");
        if (fields.size() < 3) return LineUnusable(line, "has fewer than three fields");
        const auto size = ReadSize(fields[1]);
        if (!size) return LineUnusable(line, "has a size that is not a number");
        const auto time = regional.ParseDateTime(fields[2]);
        if (!time) return LineUnusable(line, "has a date and time that cannot be read with your regional settings");

        const int bucket = modMisc::LenCappedAt31(fields[0]);
        auto& slots = cells[*folderCode * Buckets + bucket];
        const std::size_t slot = next[bucket]++;
        index.entries_.push_back({line.text, fields[0], *size, *time});
        if (slot < slots.size()) slots[slot] = index.entries_.size() - 1;
        else slots.push_back(index.entries_.size() - 1);
    }
    modMisc::ForEachKnownFolder([&](int code, const std::string&) {
        for (int bucket = 1; bucket < Buckets; ++bucket)
            for (std::size_t entry : cells[code * Buckets + bucket])
                index.byKey_.try_emplace(NameKey(code, bucket, index.entries_[entry].name), entry);
    });
    return index;
}

const DefinitionEntry* DefinitionIndex::Find(const std::string& name, int folderCode, int bucket) const {
    const auto it = byKey_.find(NameKey(folderCode, bucket, name));
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

}  // namespace audit
