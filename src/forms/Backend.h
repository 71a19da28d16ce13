#pragma once
// What draws the forms (Qt) or stands in for the user (headless, in tests).

#include <optional>
#include <string>

#include "forms/Types.h"

namespace forms {

class ListControl;

// Where the open-file dialog starts (a Windows path text; empty: where the system starts it)
// and whether the name chosen must be an existing file.
struct FileDialogOptions {
    std::string startFolder;
    bool mustExist = true;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual void FormLoaded(Form& f) = 0;        // create widgets
    virtual void FormUnloaded(Form& f) = 0;      // throw widgets away
    virtual void FormChanged(Form& f, Prop p) = 0;
    virtual void ControlChanged(Control& c, Prop p) = 0;
    // Rows of a list (or of any kind that holds rows) changed.
    virtual void RowsChanged(Control& c, RowChange change) = 0;
    // Returns when the form is hidden or unloaded.
    virtual void RunModal(Form& f) = 0;
    virtual MsgBoxResult MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // nullopt on Cancel.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    // A chosen file's Windows path, or empty.
    virtual std::string OpenFileDialog(const std::string& title, const std::string& filter,
                                       const FileDialogOptions& options) = 0;
    virtual void PopupMenu(Menu& menu, Menu* defaultItem) = 0;
    virtual void DoEvents() = 0;
    virtual void LockUpdates(Form* f) = 0;       // null releases
    virtual void Beep() = 0;
    [[noreturn]] virtual void End() = 0;
    virtual bool LayeredWindowsAvailable() = 0;
    virtual Twips ScreenWidth() = 0;
    virtual Twips ScreenHeight() = 0;
    // The row of a list drawn `y` twips below its top (rows as the backend draws them, from
    // the first visible row); -1 past the last row.
    virtual int ListRowAt(const ListControl& list, Twips y) = 0;
};

}  // namespace forms
