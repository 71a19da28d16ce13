// Counting the plain files of a table of folders below one base: the base is resolved once,
// every folder is read once and opened relative to its parent.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "platform/Files.h"
#include "platform/HostIo.h"
#include "platform/WinPath.h"

namespace plat {

using namespace hostio;

namespace {

// A folder of the walk: the base, or a name below an earlier folder.
struct Node {
    std::string name;           // as asked for
    int parent = -1;            // -1 for the base
    std::vector<int> children;
    std::string stored;         // the name the parent holds for it, exact or else the smallest in another case
    bool found = false;
    bool exact = false;
    bool read = false;
    int fd = -1;
    std::int64_t files = 0;
};

bool SameFirstLetter(char a, char b) {
    const auto ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
    return ua >= 0x80 || ub >= 0x80 || std::toupper(ua) == std::toupper(ub);
}

class Walk {
public:
    explicit Walk(int baseFd) : nodes_(1) { nodes_[0].fd = baseFd; }
    ~Walk() {
        for (const Node& n : nodes_)
            if (n.fd >= 0) ::close(n.fd);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // The node of a folder path below the base, made with its parents when new.
    int Add(const std::string& relative) {
        int at = 0;
        for (std::size_t start = 0; start < relative.size();) {
            std::size_t end = relative.find_first_of("\\/", start);
            if (end == std::string::npos) end = relative.size();
            if (end > start) at = Child(at, relative.substr(start, end - start));
            start = end + 1;
        }
        return at;
    }

    std::int64_t Files(int node) {
        Open(node);
        return nodes_[node].files;
    }

private:
    int Child(int parent, const std::string& name) {
        for (int c : nodes_[parent].children)
            if (nodes_[c].name == name) return c;
        const int index = static_cast<int>(nodes_.size());
        Node child;
        child.name = name;
        child.parent = parent;
        nodes_.push_back(std::move(child));
        nodes_[parent].children.push_back(index);
        return index;
    }

    // Opens and reads a folder once; its parent first.
    void Open(int index) {
        if (nodes_[index].read) return;
        if (const int parent = nodes_[index].parent; parent >= 0) {
            Open(parent);
            Node& n = nodes_[index];
            if (n.found && nodes_[parent].fd >= 0)
                n.fd = ::openat(nodes_[parent].fd, n.stored.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        Read(nodes_[index]);
    }

    // Counts the plain files and finds the stored names of the children asked for.
    void Read(Node& n) {
        n.read = true;
        if (n.fd < 0) return;
        ForEachRecord(n.fd, [&](const char* record, unsigned char type) {
            const std::string_view name = record;
            if (IsDotEntry(name)) return;
            for (int c : n.children) Match(nodes_[c], name);
            if (name[0] == '.' || !IsWindowsName(name)) return;   // hidden, or a name no listing returns
            bool file = type == DT_REG;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat st {};
                file = ::fstatat(n.fd, record, &st, 0) == 0 && S_ISREG(st.st_mode);
            }
            n.files += file;
        });
    }

    // The exact name first, else the smallest stored name of the same upper-case form, as a
    // path resolves its components.
    static void Match(Node& child, std::string_view name) {
        if (child.exact || name.size() != child.name.size() || !SameFirstLetter(name[0], child.name[0])) return;
        if (name == child.name) {
            child.stored = child.name;
            child.found = child.exact = true;
        } else if ((!child.found || name < child.stored) && EqualsNoCase(std::string(name), child.name)) {
            child.stored = std::string(name);
            child.found = true;
        }
    }

    std::vector<Node> nodes_;
};

}  // namespace

void FileSystem::CountPlainFiles(const std::string& base, const std::vector<std::string>& folders,
                                 const std::function<void(std::size_t index, std::int64_t count)>& counted) const {
    const std::string host = HostPath(base);
    Walk walk(host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<int> nodes;
    nodes.reserve(folders.size());
    for (const std::string& folder : folders) nodes.push_back(walk.Add(folder));
    for (std::size_t i = 0; i < nodes.size(); ++i) counted(i, walk.Files(nodes[i]));
}

}  // namespace plat
