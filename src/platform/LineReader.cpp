#include "platform/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/HostIo.h"

namespace plat {

namespace {
constexpr std::size_t ChunkSize = 1 << 18;
}

std::unique_ptr<LineReader> LineReader::Open(const std::string& hostPath, std::size_t maxLine) {
    if (hostPath.empty()) return nullptr;
    struct stat st {};
    const int fd = hostio::OpenPlainToRead(hostPath, st);
    if (fd < 0) return nullptr;
    // A small file gets a buffer of its size, not a whole chunk to clear; a file that grows
    // meanwhile is read on in pieces of that size.
    const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    if (size >= ChunkSize) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::unique_ptr<LineReader>(new LineReader(fd, maxLine, size == 0 ? ChunkSize : std::min(size, ChunkSize)));
}

LineReader::LineReader(int fd, std::size_t maxLine, std::size_t chunk) : fd_(fd), maxLine_(maxLine), buffer_(chunk) {}

LineReader::~LineReader() { ::close(fd_); }

bool LineReader::Fill() {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        pos_ = 0;
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n > 0;
    }
}

void LineReader::Keep(const char* from, std::size_t count) {
    havePending_ = true;
    const std::size_t room = maxLine_ - std::min(maxLine_, pending_.size());
    pending_.append(from, std::min(count, room));
}

bool LineReader::Next(std::string_view& line) {
    if (havePending_) {
        pending_.clear();
        havePending_ = false;
    }
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (failed_ || !havePending_) return false;
            line = pending_;   // the last line, without an ending
            return true;
        }
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[pos_] == '\n' && ++pos_ == end_) continue;
        }
        const char* start = buffer_.data() + pos_;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', end_ - pos_));
        if (!cr) {
            Keep(start, end_ - pos_);
            pos_ = end_;
            continue;
        }
        const auto length = static_cast<std::size_t>(cr - start);
        pos_ += length + 1;
        afterCr_ = true;
        if (!havePending_) {
            line = std::string_view(start, std::min(length, maxLine_));
            return true;
        }
        Keep(start, length);
        line = pending_;
        return true;
    }
}

}  // namespace plat
