// Windows-1252 text files: decoding, encoding and the classic line rules.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/Files.h"
#include "platform/HostIo.h"

namespace plat {

namespace {

// The code page as two tables. Bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the control character of the same value, as Windows has them, so that every byte
// survives a read and a write. Only 0x80 to 0x9F differ from Latin-1; the table is built in,
// as asking the system's converters would load two of their modules for it.
struct CodePage {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;

    CodePage() {
        static constexpr char32_t From0x80[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        };
        for (int b = 0; b < 256; ++b) toUnicode[b] = b >= 0x80 && b < 0xA0 ? From0x80[b - 0x80] : static_cast<char32_t>(b);
        for (int b = 0; b < 256; ++b) fromUnicode.emplace(toUnicode[b], static_cast<unsigned char>(b));
    }
};

const CodePage& Cp1252() {
    static const CodePage page;
    return page;
}

// The next code point of UTF-8 text; a malformed sequence yields one U+FFFD per byte.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || i + extra > s.size()) return U'\uFFFD';
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra;
    return c;
}

std::string Encode(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += Utf8ToAnsi(line) + "\r\n";
    return bytes;
}

}  // namespace

std::string AnsiToUtf8(const std::string& bytes) {
    const auto& page = Cp1252();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Plain ASCII, the usual case, is the same in both.
    const auto high = std::find_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
    out.append(bytes.begin(), high);
    for (auto b = high; b != bytes.end(); ++b) {
        const auto byte = static_cast<unsigned char>(*b);
        if (byte < 0x80) out += *b;
        else hostio::AppendUtf8(out, page.toUnicode[byte]);
    }
    return out;
}

std::string Utf8ToAnsi(const std::string& text) {
    const auto& page = Cp1252();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto it = page.fromUnicode.find(NextCodePoint(text, i));
        out += it == page.fromUnicode.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = text.find('\r'); i != std::string_view::npos; i = text.find('\r', start)) {
        lines.push_back(text.substr(start, i - start));   // a lone LF stays inside the line
        start = i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::size_t CharCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
}

std::string_view FirstChars(std::string_view text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && chars++ == count) return text.substr(0, at);
    return text;
}

std::vector<std::string_view> SplitLfLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        while (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitLines(const std::string& text) {
    const auto views = SplitLineViews(text);
    return {views.begin(), views.end()};
}

std::optional<std::vector<std::string>> FileSystem::ReadLines(const std::string& path, std::size_t maxBytes) const {
    const auto text = ReadText(path, maxBytes);
    if (!text) return std::nullopt;
    return SplitLines(*text);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::size_t maxBytes) const {
    auto bytes = hostio::ReadAll(HostPath(path), maxBytes);
    if (!bytes) return std::nullopt;
    return AnsiToUtf8(*bytes);
}

bool FileSystem::WriteText(const std::string& path, const std::string& text) {
    const std::string host = HostPath(path);
    return hostio::MayReplace(host) && hostio::WriteAtomic(host, Utf8ToAnsi(text));
}

bool FileSystem::WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    const std::string host = HostPath(path);
    return hostio::MayReplace(host) && hostio::WriteAtomic(host, Encode(lines));
}

}  // namespace plat
