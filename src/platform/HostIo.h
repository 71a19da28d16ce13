#pragma once
// Host-side helpers shared by the platform sources; nothing above the platform layer uses them.

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::hostio {

// "a" + "b" -> "a/b", with the host root "/" joined without doubling the slash.
std::string Join(const std::string& folder, std::string_view name);
std::string Parent(const std::string& hostPath);      // "/a/b" -> "/a", "/a" -> "/"

std::optional<struct stat> Stat(const std::string& hostPath);   // follows links
std::optional<struct stat> LStat(const std::string& hostPath);  // the entry itself
bool IsDir(const std::string& hostPath);
bool IsRegular(const std::string& hostPath);
// The owner write bit stands for the Windows read-only attribute.
bool IsWritable(const struct stat& st);
// True where a file may be written as Windows would allow it: nothing there yet, or a plain
// file without the read-only attribute, in an existing folder.
bool MayReplace(const std::string& hostPath);

// What a folder entry is once links are followed: a link to a folder is a folder.
enum class EntryKind { Folder, File, Other };
struct FolderEntry {
    std::string name;
    EntryKind kind;
    bool mayBeLink = false;  // a link, or the file system did not say what it is
};
EntryKind KindOf(const std::string& hostPath);
// The same from the entry's own lstat: only a link needs a second look.
EntryKind KindOfEntry(const char* hostPath, const struct stat& entry);
// Closes a folder stream: std::unique_ptr<DIR, DirCloser>.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
// Hands each record of an open folder to visit(name, type) ("." and ".." too; type as the
// file system gives it), read straight from the kernel from where the descriptor stands: a
// folder stream would look at the folder twice more. Stops at the end or at an error.
void ForEachRecord(int folderFd, const std::function<void(const char* name, unsigned char type)>& visit);
// The entries of a folder, without "." and ".."; none when it cannot be opened.
std::optional<std::vector<FolderEntry>> ReadFolder(const std::string& hostFolder);
// The same of an open folder, read from where its descriptor stands.
std::vector<FolderEntry> ReadFolderAt(int folderFd);
// Listing order: by the upper-case form of the name, ordinal; the stored name breaks ties.
void SortByFoldedName(std::vector<FolderEntry>& entries);
// The stored name of the entry of `hostFolder` called `name` in any case: the first in
// listing order. Names are compared, never used as patterns. `opened` tells whether the folder
// could be read at all.
std::optional<std::string> StoredName(const std::string& hostFolder, const std::string& name, bool* opened = nullptr);

// look(i) for each i below count. Many are spread over a few threads: for look-ups that only
// wait on the kernel, each writing a result of its own and touching nothing shared.
void LookAtOnce(std::size_t count, const std::function<void(std::size_t)>& look);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// A plain file opened to read, with its stat; -1 for anything else. Not blocking on open
// keeps a named pipe in a file's place from stalling the window; a plain file reads the same.
int OpenPlainToRead(const std::string& hostPath, struct stat& st);
// Whole file content, or its first `limit` bytes; nullopt when it is not a readable plain file.
std::optional<std::string> ReadAll(const std::string& hostPath, std::size_t limit = SIZE_MAX);

// A hidden file beside the target that becomes the target only when it is complete: the
// target is always either the old file or the whole new one. Removed unless committed.
// Its name is ".tarvelle-<pid>-<n>": a crash leaves it behind, and the pid tells whether a
// running copy still owns it.
class TempFile {
public:
    explicit TempFile(const std::string& targetHostPath);
    // The target `name` in the open folder `folderFd`.
    TempFile(int folderFd, const std::string& name);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    bool Write(std::string_view bytes);
    // Closes the file and renames it over the target.
    bool Commit();
    // Closes the file and makes it the target only where no target exists, in one step.
    bool CommitNoReplace();

private:
    bool Close();
    void Create(const std::string& stem);
    int folder_;
    std::string target_, temp_;
    int fd_ = -1;
};
// A new file that appears under its name only once it is complete, and only where nothing of
// that name is: it is made without a name in its folder and linked into place, so a copy that
// fails or is killed leaves nothing behind. Where the host makes no nameless files, a
// TempFile committed without replacing stands in.
class NewFile {
public:
    NewFile(int folderFd, const std::string& name);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int fd() const { return named_ ? named_->fd() : fd_; }
    bool ok() const { return fd() >= 0; }
    // Gives the file its name and closes it; false when that fails or the name is taken.
    bool Commit();

private:
    int folder_;
    std::string name_;
    int fd_ = -1;
    std::optional<TempFile> named_;
};

// A temporary file of ours that no running copy of the program owns any more.
bool IsStaleTempName(std::string_view name);

// Copies an open file's content into another; false on a read or write error.
bool CopyContent(int in, int out);

// Writes `bytes` through a TempFile. A file that is replaced keeps its permission bits.
bool WriteAtomic(const std::string& hostPath, std::string_view bytes);

}  // namespace plat::hostio
