#pragma once
// The file system as the windows see it: Windows path texts ("C:\Games\Corvane\odf\"),
// names found in any letter case, listings in one fixed order, and operations that fail
// where Windows would fail them.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Drives.h"
#include "platform/Folder.h"

namespace plat {

// Listing attributes, as the classic directory-listing call takes them.
enum Attr : int {
    vbNormal = 0,     // plain files that are neither hidden nor system files
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbDirectory = 16  // sub-folders and plain files alike, with "." and ".." in a non-root folder
};

// A plain file as a listing found it, measured there.
struct FileFacts {
    std::string name;
    std::int64_t size = 0;
    std::time_t modified = 0;
};

class FileSystem {
public:
    explicit FileSystem(DriveMap drives);

    const DriveMap& drives() const { return drives_; }

    // Host path for a Windows path text. Every component is matched against the stored names
    // of its folder: the exact name first, else the first case-insensitive match; a component
    // that does not exist keeps its case. Empty when the drive is not mapped or the text holds
    // a control character.
    std::string HostPath(const std::string& winPath) const;
    // A path with the case its folders and file are stored in, "." and ".." applied and no
    // trailing backslash but at the root ("c:\games\CORVANE\odf\" -> "C:\Games\Corvane\odf",
    // "d:" -> "D:\"); a name that is not there keeps its case.
    std::string StoredCasePath(const std::string& winPath) const;
    // Windows path text for a host path (reverse drive map).
    std::string WindowsPath(const std::string& hostPath) const;

    // The listing. `pattern` is a folder followed by a name that may hold `*` and `?`
    // ("C:\mods\*", "C:\mods\" lists all, "C:\x\ModPic.bmp" names one entry). Names come
    // back as stored, ordered by their upper-case form (ordinal), "." and ".." first.
    // Host names that Windows could not hold (\ / : * ? " < > |, control characters) are never
    // returned.
    std::vector<std::string> List(const std::string& pattern, int attr = vbNormal) const;
    // List(folder, attr) of each of `folders` (folder paths ending in a backslash), the folders
    // read together.
    std::vector<std::vector<std::string>> ListEach(const std::vector<std::string>& folders, int attr) const;
    // Whether a listing of one name (`path`: a folder and the name) returns that name exactly
    // as written, as a comparison of the first name listed would say; without reading the
    // folder, which the listing needs to find the name in another case.
    bool ListsAsWritten(const std::string& path, int attr = vbDirectory) const;
    // ListsAsWritten of each path; folders that share a parent cost one lookup together.
    std::vector<bool> ListAsWritten(const std::vector<std::string>& paths, int attr = vbDirectory) const;
    // The sub-folders of a folder (links to folders too), as a listing with vbDirectory returns
    // them, without "." and ".." and the plain files.
    std::vector<std::string> ListFolders(const std::string& folder) const;
    // The plain files of a folder (what a listing with vbNormal returns), each with its size
    // and time of last change; a file gone before it is measured is left out.
    std::vector<FileFacts> ListPlainFiles(const std::string& folder) const;
    // The same, or nullopt when the folder is there but cannot be read, or a file it lists
    // cannot be measured. A missing folder has no files.
    std::optional<std::vector<FileFacts>> ReadPlainFiles(const std::string& folder) const;

    // The plain files (as a listing with vbNormal returns them) of each of `folders`, folder
    // paths below `base` made of names only ("odf\weapons\"; the empty text is `base`
    // itself), reported in that order: counted(index, count). `base` is resolved once and
    // each folder is read once, opened relative to its parent: a missing folder costs nothing
    // beyond its parent's read. Counts what CountFiles of base + folder would.
    void CountPlainFiles(const std::string& base, const std::vector<std::string>& folders,
                         const std::function<void(std::size_t index, std::int64_t count)>& counted) const;

    bool IsFolder(const std::string& winPath) const;
    bool IsFile(const std::string& winPath) const;

    // Symbolic links. Whether the entry itself is one (to a folder, a file or nothing).
    bool IsLink(const std::string& winPath) const;
    // Whether `path`, or a folder on its way down to it from `base`, is a link; `base` itself
    // is not looked at. A path that does not lie below `base` counts as one: nothing shows
    // where it leads.
    bool LinkOnTheWay(const std::string& base, const std::string& path) const;
    // Deletes the link itself, never what it points to; false for anything but a link.
    bool DeleteLink(const std::string& path);

    // Operations. Each returns false where Windows would fail it.
    bool MkDir(const std::string& path);             // one level: the parent must exist
    bool RmDir(const std::string& path);             // only an empty folder
    bool FileCopy(const std::string& src, const std::string& dst);  // atomic; keeps mtime; fails over a read-only target
    // A copy that never replaces anything: fails, changing nothing, when the target exists in
    // any case, also when it appears while the copy is made. Keeps time and attributes as
    // FileCopy does; the target is either missing or complete.
    bool CopyNoReplace(const std::string& src, const std::string& dst);
    bool Kill(const std::string& path);              // a file; fails on a read-only file
    // Renames a plain file over another (or to a new name): atomic, keeps the file's time and
    // attributes, leaves src gone. Fails, changing nothing, over a read-only file or a folder,
    // and between two devices, where only a copy can do it.
    bool MoveReplace(const std::string& src, const std::string& dst);
    bool Name(const std::string& from, const std::string& to);      // rename; case-only renames work
    bool SetAttrNormal(const std::string& path);     // clears read-only (and the rest)
    bool SetReadOnly(const std::string& path, bool readOnly);
    bool IsReadOnly(const std::string& path) const;
    std::optional<std::int64_t> FileLen(const std::string& path) const;
    std::optional<std::time_t> FileDateTime(const std::string& path) const;
    bool SetFileDateTime(const std::string& path, std::time_t when);

    // What the scripting file-system object offered.
    std::optional<std::uint64_t> FolderSize(const std::string& path) const;  // every file below, any depth
    bool DeleteFolder(const std::string& path);      // the whole tree
    std::string DriveOf(const std::string& path) const;   // "C:"
    // Depth-first search below `root` for a file of that name (any case); the first hit's full
    // Windows path, or empty. Does not descend into /proc, /sys, /dev, /run, follows no link to
    // a folder, skips what it cannot read and, like the listing, names Windows could not hold.
    std::string FindFileInTree(const std::string& root, const std::string& fileName) const;

    // Text files: Windows-1252 on disk, UTF-8 in memory. A line ends at CR LF or a lone CR;
    // a lone LF stays in the line; the last line needs no ending.
    // `maxBytes`: only the file's start is read, however big the file.
    std::optional<std::vector<std::string>> ReadLines(const std::string& path, std::size_t maxBytes = SIZE_MAX) const;
    // Writes every line followed by CR LF, through a temporary file renamed into place.
    bool WriteLines(const std::string& path, const std::vector<std::string>& lines);
    // The whole text of a file, decoded, line endings as they stand; nullopt when it cannot be read.
    std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes = SIZE_MAX) const;
    // Writes the text as it stands through a temporary file renamed into place; fails over a
    // read-only file.
    bool WriteText(const std::string& path, const std::string& text);
    // Creates or truncates a file to zero bytes.
    bool CreateEmpty(const std::string& path);

    // Operations on names in open folders (Folder.h), for commands over many files. Each
    // fails where its Windows-path form would, touches no link of the source, and keeps the
    // folders' indexes current. The hooks below are asked with the Windows paths.
    bool ClearReadOnly(Folder& folder, const std::string& name);
    // A new folder (MkDir), and the removal of an empty one (RmDir).
    bool MakeFolder(Folder& parent, const std::string& name);
    bool RemoveFolder(Folder& parent, const std::string& name);
    // A copy to a name that nothing holds yet; a copy that fails leaves nothing there.
    bool CopyNew(const Folder& from, const std::string& name, Folder& to, const std::string& newName);
    // A copy over a file, through a temporary file renamed over it (FileCopy).
    bool CopyOver(const Folder& from, const std::string& name, Folder& to, const std::string& target);
    // FileCopy: a link to a file is copied as the file; a target of that name in any case is
    // replaced through a temporary file, and a new one gets its name only once it is complete.
    bool FileCopy(const Folder& from, const std::string& name, Folder& to, const std::string& newName);
    // A rename to a name that nothing holds; fails between two devices. A link to a file
    // moves as the link.
    bool MoveNew(Folder& from, const std::string& name, Folder& to, const std::string& newName);
    // A rename over a file (MoveReplace).
    bool MoveOver(Folder& from, const std::string& name, Folder& to, const std::string& target);
    bool Delete(Folder& folder, const std::string& name);   // Kill
    bool SameBytes(const Folder& a, const std::string& aName, const Folder& b, const std::string& bName) const;
    std::optional<std::string> ReadFile(const Folder& folder, const std::string& name) const;
    // Through a temporary file renamed into place.
    bool WriteFile(Folder& folder, const std::string& name, std::string_view bytes);
    // Temporary files of ours that a crash left behind and no running copy owns.
    void RemoveStaleTemporaries(Folder& folder);
    // Writes what the folder's file system holds in memory to its disk.
    bool SyncFs(const Folder& folder);

    // Test hook: asked before each FileCopy (and each CopyNoReplace, once it has found the
    // target free, so that a test can make the target appear then); returning false makes that copy fail, throwing
    // stands for the program being killed in the middle of it.
    std::function<bool(const std::string& src, const std::string& dst)> beforeCopy;
    // The same for each MoveReplace (and for the folder forms of both).
    std::function<bool(const std::string& src, const std::string& dst)> beforeMove;
    // The same for each Kill.
    std::function<bool(const std::string& path)> beforeKill;

private:
    DriveMap drives_;
    // A host path, with the stat of what it names when resolving it looked that up anyway.
    struct Resolved;
    Resolved Resolve(const std::string& winPath) const;
    // The host folder a Windows folder path names, with its stat; none when it is no folder.
    struct HostFolder;
    HostFolder ResolveFolder(const std::string& winFolder) const;
    // The host folder a Windows folder path names, with its listable entries.
    struct Listing;
    Listing ReadListing(const std::string& winFolder) const;
    std::vector<Listing> ReadListings(const std::vector<std::string>& winFolders) const;
};

// Windows-1252 <-> UTF-8. Every byte round-trips: the five bytes the code page leaves
// undefined map to the control characters of the same value.
std::string AnsiToUtf8(const std::string& bytes);
std::string Utf8ToAnsi(const std::string& text);
// Splits text into lines by the classic rules above.
std::vector<std::string> SplitLines(const std::string& text);
// The same lines as views into the text.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// Lines of a file written with LF endings (the settings file, the registry file, our own
// lists): a line ends at each LF and CRs before it go with it; the last line needs no ending.
std::vector<std::string_view> SplitLfLines(std::string_view text);

// The characters of UTF-8 text: every byte but a continuation byte starts one.
std::size_t CharCount(std::string_view text);
// The text's first `count` characters (all of it when it is shorter).
std::string_view FirstChars(std::string_view text, std::size_t count);

// Windows wildcard match of one name, case-insensitive (`*`, `?`, "*.*" matches all,
// "name.*" also matches "name").
bool WildcardMatch(const std::string& pattern, const std::string& name);
// Upper-case fold used for comparing and ordering names: every letter that has a capital of
// the same UTF-8 length ("škoda" -> "ŠKODA", "игры" -> "ИГРЫ").
std::string FoldUpper(const std::string& s);
// The same fold to lower case ("ÉCLAIR" -> "éclair").
std::string FoldLower(const std::string& s);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
// "." or "..": the entries a listing with vbDirectory returns first, which name no file.
inline bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }
// Whether a name can be one Windows folder: a listable name, not "." or "..", not ending in a
// blank or a full stop, and no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an
// extension).
bool IsPlainFolderName(const std::string& name);

}  // namespace plat
