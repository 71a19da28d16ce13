#pragma once
// The tool started headless with a few mods, and the analyzer opened from the Mod menu.

#include <string>
#include <vector>

#include "inspect/frmAnalyzer.h"
#include "support/ToolTest.h"

namespace testsupport {

class AnalyzerTest : public ToolTest {
protected:
    inspect::FrmAnalyzer& an() { return inspect::frmAnalyzer(); }

    void Open() { main().menuModAnalyzeMod.Click(); }
    void StartAndOpen() {
        ASSERT_TRUE(Start());
        Open();
    }
    // Clicks the tree node with this key.
    void ClickNode(const std::string& key) {
        const int node = an().TreeViewer.IndexOf(key);
        ASSERT_GE(node, 0) << key;
        an().TreeViewer.ClickNode(node);
    }
    void SelectFile(const std::string& row) { an().lstFiles.SetText(row); }
    std::vector<std::string> Files() { return Rows(an().lstFiles); }
    // The Windows path of a file below mods.
    std::string ModPath(const std::string& rel) const {
        std::string p = sb.programWin + "\\mods\\" + rel;
        for (auto& c : p)
            if (c == '/') c = '\\';
        return p;
    }
    void Key(int ascii) { an().lstFiles.onKeyPress(ascii); }
    // A press of a mouse button over the file list, at this height.
    void PressOnList(int button, forms::Twips y) { an().lstFiles.onMouseDown(button, 0, 100, y); }
};

}  // namespace testsupport
