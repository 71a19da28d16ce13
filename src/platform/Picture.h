#pragma once
// Pictures decoded from files.

#include <memory>
#include <string>

class QImage;

namespace plat {

// A picture decoded from a file, whatever its name says.
class Picture {
public:
    static std::shared_ptr<Picture> Load(const std::string& winPath);  // null when no picture
    int WidthPx() const;
    int HeightPx() const;
    const QImage& Image() const;  // the decoded image, for the Qt backend and the clipboard
    ~Picture();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Picture();
    // A host file.
    static std::shared_ptr<Picture> Decode(const std::string& hostPath);
    static std::shared_ptr<Picture> BuiltInIcon();
    friend std::shared_ptr<Picture> ProgramIcon();
};

// The tool's own icon, built into the program.
std::shared_ptr<Picture> ProgramIcon();

}  // namespace plat
