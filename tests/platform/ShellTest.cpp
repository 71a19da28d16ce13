#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "TempTree.h"
#include "platform/Shell.h"
#include "support/HostFiles.h"

namespace fs = std::filesystem;

namespace {

// Stand-ins for xdg-open and wine early on PATH: each writes its working folder and its
// arguments, one a line, to a file named after the program.
class HostShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"xdg-open", "wine"}) {
            const std::string script = tree.Host("bin/") + program;
            testsupport::WriteFile(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                                               tree.Host("out/") + program + ".tmp\"\nmv \"" + tree.Host("out/") + program +
                                               ".tmp\" \"" + tree.Host("out/") + program + "\"\n");
            fs::permissions(script, fs::perms::owner_all);
        }
        tree.Folder("out");
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (tree.Host("bin") + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    // What the stand-in recorded: the working folder, then the arguments.
    std::vector<std::string> Recorded(const std::string& program) {
        const std::string out = tree.Host("out/") + program;
        for (int i = 0; i < 500 && !testsupport::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::string text = testsupport::ReadFile(out), line;
        for (char c : text) {
            if (c != '\n') line += c;
            else lines.push_back(std::exchange(line, {}));
        }
        fs::remove(out);
        return lines;
    }

    platformtest::TempTree tree;
    plat::FileSystem files{tree.Drives()};
    plat::HostShell shell{files};
    std::string oldPath_;
};

}  // namespace

TEST_F(HostShellTest, WebAddressesAndDocumentsGoToTheDesktopOpener) {
    shell.Open("https://example.org/a?b=1&c=$(x)");
    EXPECT_EQ(Recorded("xdg-open"), (std::vector<std::string>{fs::current_path().string(), "https://example.org/a?b=1&c=$(x)"}));
    tree.File("Mods/My Mod/read me; $(x).txt");
    shell.Open("C:\\mods\\my mod\\READ ME; $(x).txt");
    EXPECT_EQ(Recorded("xdg-open")[1], tree.Host("Mods/My Mod/read me; $(x).txt"));
    shell.Open("C:\\Mods\\");
    EXPECT_EQ(Recorded("xdg-open")[1], tree.Host("Mods"));
}

TEST_F(HostShellTest, BatchFilesAndProgramsRunThroughWineInTheirFolder) {
    tree.File("Game/Run \"it\" & go.BAT", "@echo off");
    EXPECT_TRUE(shell.Open("C:\\game\\run \"it\" & go.bat"));
    EXPECT_EQ(Recorded("wine"), (std::vector<std::string>{tree.Host("Game"), "start", "/unix", tree.Host("Game/Run \"it\" & go.BAT")}));
}

TEST_F(HostShellTest, TellsWhenNothingCouldBeStarted) {
    tree.File("Game/Corvane2.exe", "MZ");
    fs::remove(tree.Host("bin/wine"));
    ::setenv("PATH", tree.Host("bin").c_str(), 1);   // no wine anywhere
    EXPECT_FALSE(shell.Open("C:\\Game\\Corvane2.exe"));
    EXPECT_FALSE(shell.Open("C:\\Game\\missing.bat"));
    EXPECT_FALSE(shell.Open("C:\\missing folder\\"));
    ::setenv("PATH", (tree.Host("bin") + ":" + oldPath_).c_str(), 1);   // the stand-in needs mv
    EXPECT_TRUE(shell.Open("C:\\Game\\"));
    EXPECT_EQ(Recorded("xdg-open")[1], tree.Host("Game"));
}
