#pragma once
// A text file read one line at a time, so that a file of any size costs time, not memory.
// Lines follow the classic rules: a line ends at a CR, an LF right after it belongs to that
// ending, a lone LF stays inside the line, and the last line needs no ending.

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class LineReader {
public:
    static constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();
    // Null when the host path is no readable plain file. Bytes of a line past `maxLine` are
    // read over and dropped, so that a file without line endings does not fill the memory.
    static std::unique_ptr<LineReader> Open(const std::string& hostPath, std::size_t maxLine = Unlimited);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line's bytes as stored (Windows-1252: decode with AnsiToUtf8); the view holds
    // until the next call. False at the end of the file, or when reading fails.
    bool Next(std::string_view& line);
    bool Failed() const { return failed_; }

private:
    LineReader(int fd, std::size_t maxLine, std::size_t chunk);
    bool Fill();
    void Keep(const char* from, std::size_t count);  // into the line being put together

    int fd_;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    std::string pending_;         // a line that spans reads
    bool havePending_ = false;
    bool afterCr_ = false;        // an LF that comes next belongs to the last line's ending
    bool failed_ = false;
};

}  // namespace plat
