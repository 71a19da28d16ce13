// The game's registry value from a Wine prefix's system.reg.
//
// The file is text: "[Key\\Sub] <time>" opens a key, and each line below it holds one value:
// "Name"="text" for a plain text, "Name"=str(2):"..." for an expandable one, dword:, hex: and
// hex(n): for the rest. Names and texts escape \ " [ ] and other characters with backslashes
// (\\, \", \n, \x00e9, \0 ...). Hex data may go on over lines ending in a backslash; those
// lines hold only hex digits and commas, so they are passed over like any line that is no
// key and no value.
#include <cctype>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/Registry.h"

namespace plat {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Builds UTF-8 from the UTF-16 code units of \x escapes (pairing surrogates) and raw bytes.
class Utf16Text {
public:
    void Unit(char32_t u) {
        if (high_ && u >= 0xDC00 && u <= 0xDFFF) {
            hostio::AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
            high_ = 0;
            return;
        }
        Flush();
        if (u >= 0xD800 && u <= 0xDBFF) high_ = u;
        else hostio::AppendUtf8(out_, u);
    }
    void Byte(char b) {
        Flush();
        out_ += b;
    }
    std::string Take() {
        Flush();
        return std::move(out_);
    }

private:
    void Flush() {
        if (high_) hostio::AppendUtf8(out_, U'\uFFFD');
        high_ = 0;
    }
    std::string out_;
    char32_t high_ = 0;
};

char32_t SimpleEscape(char c) {
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'e': return 0x1B;
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return static_cast<unsigned char>(c);
    }
}

// Reads an escaped text from `line` at `pos` up to the unescaped `end` character and moves
// `pos` past it. Nullopt when the line ends first.
std::optional<std::string> ReadEscaped(const std::string& line, std::size_t& pos, char end) {
    Utf16Text text;
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == end) return text.Take();
        if (c != '\\' || pos >= line.size()) {
            text.Byte(c);
            continue;
        }
        const char e = line[pos++];
        if (e == 'x') {
            char32_t unit = 0;
            for (int n = 0; n < 4 && pos < line.size() && HexDigit(line[pos]) >= 0; ++n) unit = unit * 16 + HexDigit(line[pos++]);
            text.Unit(unit);
        } else if (e >= '0' && e <= '7') {
            char32_t unit = e - '0';
            for (int n = 1; n < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++n) unit = unit * 8 + (line[pos++] - '0');
            text.Unit(unit);
        } else {
            text.Unit(SimpleEscape(e));
        }
    }
    return std::nullopt;
}

// "\\A\\\\B\\" -> "A\\B": single separators, none at either end.
std::string Tidy(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

std::string KeyForm(const std::string& key) { return FoldUpper(Tidy(key)); }

struct ValueLookup {
    std::string key;                  // KeyForm of the key sought
    bool present = false;             // the value exists in that key
    std::optional<std::string> text;  // and is a plain text
};

// One value line: its name, and its text when it is a plain text value.
std::optional<std::pair<std::string, std::optional<std::string>>> ParseValueLine(const std::string& line) {
    std::size_t pos = 1;
    auto name = ReadEscaped(line, pos, '"');
    if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    std::optional<std::string> text;
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        text = ReadEscaped(line, pos, '"');
    }
    return std::pair{std::move(*name), std::move(text)};
}

void Scan(const std::string& content, const std::string& valueName, std::vector<ValueLookup>& lookups) {
    const std::string foldedValue = FoldUpper(valueName);
    ValueLookup* current = nullptr;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;

        if (line[0] == '[') {
            std::size_t pos = 1;
            auto key = ReadEscaped(line, pos, ']');
            current = nullptr;
            for (auto& l : lookups)
                if (key && KeyForm(*key) == l.key) current = &l;
        } else if (line[0] == '"' && current && !current->present) {
            auto value = ParseValueLine(line);
            if (value && FoldUpper(value->first) == foldedValue) {
                current->present = true;
                current->text = std::move(value->second);
            }
        }
    }
}

}  // namespace

Registry::Registry(std::string systemRegHostPath) : path_(std::move(systemRegHostPath)) {}

std::optional<std::string> Registry::ReadString(const std::string& subKey, const std::string& valueName) const {
    auto content = hostio::ReadAll(path_);
    if (!content) return std::nullopt;
    std::vector<ValueLookup> lookups;
    // A 32-bit program on a 64-bit system sees Software\X through Software\Wow6432Node\X.
    const std::string key = Tidy(subKey), software = "Software\\";
    const bool win64 = content->starts_with("#arch=win64") || content->find("\n#arch=win64") != std::string::npos;
    if (win64 && StartsWithNoCase(key, software))
        lookups.push_back({KeyForm("Software\\Wow6432Node\\" + key.substr(software.size())), false, std::nullopt});
    lookups.push_back({KeyForm(key), false, std::nullopt});
    Scan(*content, valueName, lookups);
    for (const auto& l : lookups)
        if (l.present) return l.text;
    return std::nullopt;
}

}  // namespace plat
