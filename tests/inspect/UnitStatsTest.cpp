// Unit statistics read from a definition file's key lines.
#include <gtest/gtest.h>

#include "inspect/UnitStats.h"
#include "support/Sandbox.h"

using inspect::DefaultStatCaption;
using inspect::ReadUnitStats;

namespace {

enum Stat { UnitName, Race, BuildTime, OfficerCost, CrewCost, DilithiumCost, MetalCost, LatinumCost, MaxHealth, ShieldRate };

template <std::size_t N>
std::string Bytes(const char (&text)[N]) { return std::string(text, N - 1); }

struct Case {
    const char* what;
    std::string content;   // bytes on disk
    Stat stat;
    std::string caption;   // empty: the default caption
};

class UnitStatsTest : public ::testing::Test {
protected:
    std::array<std::string, inspect::StatCount> Read(const std::string& content) {
        testsupport::WriteFile(sb.Mods("m/odf/ships/u.odf"), content);
        return ReadUnitStats(sb.programWin + "\\mods\\m\\odf\\ships\\u.odf");
    }
    testsupport::Sandbox sb;
};

}  // namespace

TEST_F(UnitStatsTest, LinesAndTheCaptionsTheyGive) {
    const Case cases[] = {
        {"quoted value as written", "unitName = \"Nova Class\"\r\n", UnitName, "unitName = \"Nova Class\""},
        {"no blank before =", "unitName= x\r\n", UnitName, ""},
        {"no blank after =: first character dropped", "unitName =Nova\r\n", UnitName, "unitName = ova"},
        {"prefix alone", "race =\r\n", Race, "race = "},
        {"leading blank", "  race = Kessari\r\n", Race, ""},
        {"other case", "Race = Kessari\r\n", Race, ""},
        {"the last line wins", "race = A\r\nrace = B\r\n", Race, "race = B"},
        {"comment and trailing blanks kept", "buildTime = 30 // s  \r\n", BuildTime, "buildTime = 30 // s  "},
        {"a lone LF stays in the line", "officerCost = 2\nx\r\n", OfficerCost, "officerCost = 2\nx"},
        {"CR alone ends the line", "a\rcrewCost = 9\rb", CrewCost, "crewCost = 9"},
        {"last line without ending", "x\r\nshieldRate = 4.5", ShieldRate, "shieldRate = 4.5"},
        {"Windows-1252 text", "latinumCost = 5\xA3\r\n", LatinumCost, "latinumCost = 5\u00A3"},
        {"among binary bytes", Bytes("\x00\xFF\x01\rmaxHealth = 500\r\x00\x02"), MaxHealth, "maxHealth = 500"},
    };
    for (const auto& c : cases) {
        const auto captions = Read(c.content);
        for (int i = 0; i < inspect::StatCount; ++i) {
            const std::string expected = i == c.stat && !c.caption.empty() ? c.caption : DefaultStatCaption(i);
            EXPECT_EQ(captions[i], expected) << c.what;
        }
    }
}

TEST_F(UnitStatsTest, AllTenKeysAndTheDefaults) {
    const auto captions = Read(
        "unitName = \"U\"\r\nrace = r\r\nbuildTime = 1\r\nofficerCost = 2\r\ncrewCost = 3\r\n"
        "dilithiumCost = 4\r\nmetalCost = 5\r\nlatinumCost = 6\r\nmaxHealth = 7\r\nshieldRate = 8\r\n");
    EXPECT_EQ(captions[UnitName], "unitName = \"U\"");
    EXPECT_EQ(captions[DilithiumCost], "dilithiumCost = 4");
    EXPECT_EQ(captions[ShieldRate], "shieldRate = 8");
    EXPECT_EQ(DefaultStatCaption(MetalCost), "metalCost = (File does not contain 'metalCost')");

    const auto missing = ReadUnitStats(sb.programWin + "\\mods\\m\\odf\\ships\\gone.odf");
    for (int i = 0; i < inspect::StatCount; ++i) EXPECT_EQ(missing[i], DefaultStatCaption(i));
}
