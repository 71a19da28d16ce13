// The game's registry value from a Wine prefix's system.reg.
//
// The file is text: "[Key\\Sub] <time>" opens a key, and each line below it holds one value:
// "Name"="text" for a plain text, "Name"=str(2):"..." for an expandable one, dword:, hex: and
// hex(n): for the rest. Names and texts escape \ " [ ] and other characters with backslashes
// (\\, \", \n, \x00e9, \0 ...). Hex data may go on over lines ending in a backslash; those
// lines hold only hex digits and commas, so they are passed over like any line that is no
// key and no value.
#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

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
std::optional<std::string> ReadEscaped(std::string_view line, std::size_t& pos, char end) {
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
    out.reserve(key.size());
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
    bool keyFound = false;
    bool present = false;             // the value exists in that key
    std::optional<std::string> text;  // and is a plain text
};

// A plain text that Wine wrote as hex(1): its UTF-16LE bytes ("43,00,3a,00"), the final NUL
// with them or not. Nullopt when the bytes are no such text.
std::optional<std::string> HexText(std::string_view hex) {
    std::vector<unsigned> bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ',' || hex[i] == ' ' || hex[i] == '\t') {
            ++i;
            continue;
        }
        if (i + 1 >= hex.size() || HexDigit(hex[i]) < 0 || HexDigit(hex[i + 1]) < 0) return std::nullopt;
        bytes.push_back(static_cast<unsigned>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
        i += 2;
    }
    if (bytes.size() % 2 != 0) return std::nullopt;
    if (bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0) bytes.resize(bytes.size() - 2);
    Utf16Text text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) text.Unit(bytes[i] | (bytes[i + 1] << 8));
    return text.Take();
}

// One value (its line and the lines that continue it): its name, and its text when it is a
// plain text value.
std::optional<std::pair<std::string, std::optional<std::string>>> ParseValue(const std::string& value) {
    std::size_t pos = 1;
    auto name = ReadEscaped(value, pos, '"');
    if (!name || pos >= value.size() || value[pos] != '=') return std::nullopt;
    ++pos;
    std::optional<std::string> text;
    static constexpr std::string_view hexText = "hex(1):";
    if (pos < value.size() && value[pos] == '"') {
        ++pos;
        text = ReadEscaped(value, pos, '"');
    } else if (std::string_view(value).substr(pos, hexText.size()) == hexText) {
        text = HexText(std::string_view(value).substr(pos + hexText.size()));
    }
    return std::pair{std::move(*name), std::move(text)};
}

// How a key line that escapes nothing but its separators, as most do, reads in one pass.
enum class KeyRead { Plain, TooLong, Other };

// Walks the tidied key of such a line, handing each character to `put` and counting them in
// `length`; stops once it is longer than any key sought (`longest`) can be, as tidying drops
// at most one trailing separator. Other: the line escapes more, or breaks off.
template <class Put>
KeyRead WalkPlainKey(std::string_view line, std::size_t longest, std::size_t& length, Put put) {
    length = 0;
    bool afterSeparator = true;   // a separator at the start or after another is dropped
    for (std::size_t pos = 1; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == ']') {
            if (length > 0 && afterSeparator) --length;   // and the one at the end
            return KeyRead::Plain;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size() || line[pos + 1] != '\\') return KeyRead::Other;
            ++pos;
            if (afterSeparator) continue;
        }
        afterSeparator = c == '\\';
        put(c);
        if (++length > longest + 1) return KeyRead::TooLong;
    }
    return KeyRead::Other;
}

// The lookup whose key a key line opens, or none. A prefix holds thousands of keys: only those
// of a length sought are put together and folded (the fold keeps a text's length).
ValueLookup* Opened(std::string_view line, std::vector<ValueLookup>& lookups, std::size_t longest) {
    auto sought = [&](std::size_t length) {
        return std::any_of(lookups.begin(), lookups.end(), [&](const ValueLookup& l) { return l.key.size() == length; });
    };
    std::size_t length = 0;
    std::string tidy;
    switch (WalkPlainKey(line, longest, length, [](char) {})) {
    case KeyRead::TooLong: return nullptr;
    case KeyRead::Plain:
        if (!sought(length)) return nullptr;
        WalkPlainKey(line, longest, length, [&](char c) { tidy += c; });
        tidy.resize(length);
        break;
    case KeyRead::Other: {
        std::size_t pos = 1;
        const auto key = ReadEscaped(line, pos, ']');
        if (!key) return nullptr;
        tidy = Tidy(*key);
        break;
    }
    }
    if (!sought(tidy.size())) return nullptr;
    const std::string folded = FoldUpper(tidy);
    for (auto& l : lookups)
        if (folded == l.key) return &l;
    return nullptr;
}

void Scan(const std::string& content, const std::string& valueName, std::vector<ValueLookup>& lookups) {
    const std::string foldedValue = FoldUpper(valueName);
    ValueLookup* current = nullptr;
    std::size_t longest = 0;
    for (const auto& l : lookups) longest = std::max(longest, l.key.size());
    const auto lines = SplitLfLines(content);
    for (std::size_t next = 0; next < lines.size();) {
        const std::string_view first = lines[next++];
        if (first.empty()) continue;

        if (first[0] == '[') {
            current = Opened(first, lookups, longest);
            if (current) current->keyFound = true;
        } else if (first[0] == '"' && current && !current->present) {
            std::string line(first);
            // Hex data goes on over lines ending in a backslash.
            while (!line.empty() && line.back() == '\\' && next < lines.size()) {
                line.pop_back();
                const std::string_view more = lines[next++];
                line += more.substr(std::min(more.find_first_not_of(" \t"), more.size()));
            }
            auto value = ParseValue(line);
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
        lookups.push_back({KeyForm("Software\\Wow6432Node\\" + key.substr(software.size())), false, false, std::nullopt});
    lookups.push_back({KeyForm(key), false, false, std::nullopt});
    Scan(*content, valueName, lookups);
    // Where the 32-bit view's key exists, its value or none, as on Windows.
    for (const auto& l : lookups)
        if (l.keyFound) return l.text;
    return std::nullopt;
}

}  // namespace plat
