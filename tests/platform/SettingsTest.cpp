#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/Settings.h"
#include "support/HostFiles.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    std::string Path() const { return tree.Host("config/tarvelle/settings.ini"); }
    platformtest::TempTree tree;
};

}  // namespace

TEST_F(SettingsFile, ValuesRoundTripExactly) {
    plat::Settings settings(Path());
    EXPECT_EQ(settings.Get("CV Tarvelle", "Fade", "Intensity", "237"), "237");
    const struct { const char* section; const char* key; const char* value; } entries[] = {
        {"Fade", "Intensity", " 237"},
        {"Smooth Closing", "Main Window Only", "False"},
        {"Links", "a=b", "x = y "},
        {"Links", "[odd]", "line one\nline two\\n\r"},
        {"Links", "empty", ""},
        {"Odd]Section", "k", "v"},
    };
    for (const auto& e : entries) settings.Save("CV Tarvelle", e.section, e.key, e.value);
    plat::Settings reread(Path());
    for (const auto& e : entries) EXPECT_EQ(reread.Get("CV Tarvelle", e.section, e.key, "?"), e.value) << e.key;
    EXPECT_EQ(reread.Get("CV Tarvelle", "fade", "INTENSITY", "?"), " 237") << "names in any case";
    EXPECT_EQ(reread.Get("Other App", "Fade", "Intensity", "fallback"), "fallback");

    settings.Save("CV Tarvelle", "Fade", "Intensity", " 50");
    EXPECT_EQ(reread.Get("CV Tarvelle", "Fade", "Intensity", "?"), " 50");
    EXPECT_EQ(reread.Get("CV Tarvelle", "Links", "a=b", "?"), "x = y ") << "other entries kept";
}

TEST_F(SettingsFile, ForeignLinesSurviveAndTheWriteIsWhole) {
    tree.File("config/tarvelle/settings.ini", "; hand-written\nnot an entry\n[CV Tarvelle\\Fade]\nSpeed= 3\n");
    plat::Settings settings(Path());
    settings.Save("CV Tarvelle", "Fade", "Intensity", " 200");
    EXPECT_EQ(testsupport::ReadFile(Path()), "; hand-written\nnot an entry\n[CV Tarvelle\\Fade]\nSpeed= 3\nIntensity= 200\n");
    EXPECT_EQ(settings.Get("CV Tarvelle", "Fade", "Speed", "?"), " 3");
}

// A section line ending in CR CR LF, as an editor may leave it, is the same section: a Save
// changes its entry instead of adding a second section that the next read would not see.
TEST_F(SettingsFile, SectionLineEndingInCrCrLfIsTheSameSection) {
    tree.File("config/tarvelle/settings.ini", "[CV Tarvelle\\Fade]\r\r\nIntensity= 100\r\r\n");
    plat::Settings settings(Path());
    EXPECT_EQ(settings.Get("CV Tarvelle", "Fade", "Intensity", "?"), " 100");
    settings.Save("CV Tarvelle", "Fade", "Intensity", " 200");
    EXPECT_EQ(settings.Get("CV Tarvelle", "Fade", "Intensity", "?"), " 200");
    EXPECT_EQ(testsupport::ReadFile(Path()), "[CV Tarvelle\\Fade]\nIntensity= 200\n");
}
