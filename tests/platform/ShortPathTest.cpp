#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "TempTree.h"
#include "platform/Platform.h"
#include "support/PlatformSandbox.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Case {
    const char* path;
    const char* shortPath;
};

class ShortPath83Test : public ::testing::TestWithParam<Case> {};

TEST_P(ShortPath83Test, MakesTheClassicForm) { EXPECT_EQ(plat::ShortPath83(GetParam().path), GetParam().shortPath); }

INSTANTIATE_TEST_SUITE_P(
    Paths, ShortPath83Test,
    ::testing::Values(Case{R"(C:\Games\Corvane)", R"(C:\Games\Corvane)"},          // fits: stays, case too
                      Case{R"(C:\Program Files\Corvane Tarvelle\)", R"(C:\PROGRA~1\CORVAN~1\)"},
                      Case{R"(D:\my.game.folder\x)", R"(D:\MYGAME~1.FOL\x)"},       // only the last dot counts
                      Case{R"(C:\Games\Corvane Collection 2)", R"(C:\Games\CORVAN~1)"},
                      Case{R"(C:\a+b=c;d\Spiele Über)", R"(C:\A_B_C_~1\SPIELE~1)"},  // unusable characters
                      Case{R"(C:\.hidden)", R"(C:\HIDDEN~1)"},
                      Case{R"(C:\R&D\100% Mods)", R"(C:\R&D\100%MO~1)"},            // what a batch file cannot carry stays
                      Case{R"(C:\)", R"(C:\)"}, Case{"C:", "C:"}));

// A stand-in for winepath early on PATH.
class WinePathTest : public ::testing::Test {
protected:
    void Program(const std::string& body) {
        const std::string script = tree.Host("bin/winepath");
        testsupport::WriteFile(script, "#!/bin/sh\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    void SetUp() override {
        tree.Folder("bin");
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (tree.Host("bin") + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    platformtest::TempTree tree;
    std::string oldPath_;
};

TEST_F(WinePathTest, AsksWineInTheToolsPrefix) {
    Program("[ \"$1\" = -s ] && [ \"$WINEPREFIX\" = /the/prefix ] && printf 'C:\\\\GAMES\\\\CORVAN~1\\r\\n' && echo \"$2\" > \"" +
            tree.Host("asked") + "\"");
    plat::WinePathShortPaths wine("/the/prefix");
    EXPECT_EQ(wine.Ask(R"(C:\Games\Corvane Game)"), R"(C:\GAMES\CORVAN~1)");
    EXPECT_EQ(testsupport::ReadFile(tree.Host("asked")), "C:\\Games\\Corvane Game\n");
}

TEST_F(WinePathTest, NoAnswerWhenWineFailsHangsOrIsMissing) {
    plat::WinePathShortPaths wine("/p", 300ms);
    Program("exit 1");
    EXPECT_EQ(wine.Ask(R"(C:\x)"), std::nullopt);
    Program("echo 'not a path'");
    EXPECT_EQ(wine.Ask(R"(C:\x)"), std::nullopt);
    Program("sleep 30; echo 'C:\\X'");
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(wine.Ask(R"(C:\x)"), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s) << "the timeout did not stop it";
    fs::remove(tree.Host("bin/winepath"));
    ::setenv("PATH", tree.Host("bin").c_str(), 1);
    EXPECT_EQ(wine.Ask(R"(C:\x)"), std::nullopt);
}

TEST_F(WinePathTest, ThePlatformFallsBackToTheGenerator) {
    testsupport::PlatformSandbox sb;
    Program("exit 1");
    sb.platform().shortPaths = std::make_unique<plat::WinePathShortPaths>(sb.prefix, 300ms);
    EXPECT_EQ(sb.platform().ShortPath(R"(C:\Program Files)"), R"(C:\PROGRA~1)");
    Program("echo 'C:\\PROGRA~2'");
    EXPECT_EQ(sb.platform().ShortPath(R"(C:\Program Files)"), R"(C:\PROGRA~2)");
}

}  // namespace
