// The checker's line model, its seven rules, the file lookup and the packed text, as tables.

#include <gtest/gtest.h>

#include "audit/OdfFileIndex.h"
#include "audit/OdfRules.h"

using namespace audit;

namespace {

const char* const None = "";

struct RuleCase {
    const char* line;
    const char* errorType;   // None: no fault
};

class OdfRulesTest : public ::testing::Test {
protected:
    OdfRulesTest() {
        index.Build({{R"(C:\odf\other\races.odf)"},
                     {},
                     {},
                     {R"(C:\odf\ships\fdestroy.odf)", R"(C:\odf\ships\Frigate.ODF)"},
                     {},
                     {R"(C:\odf\weapons\phaser.odf)"}});
        context.ticked.fill(true);
        context.raceNames = &races;
        context.exists = [this](const std::string& name) { return index.Exists(name); };
    }

    void ExpectAll(const std::vector<RuleCase>& cases) {
        for (const auto& c : cases) {
            const auto fault = CheckLine(c.line, context);
            EXPECT_EQ(fault ? TextsOf(fault->rule).errorType : None, std::string(c.errorType)) << c.line;
        }
    }

    OdfFileIndex index;
    std::vector<std::string> races{"", "alliance", "Dominion"};
    LineContext context;
};

TEST_F(OdfRulesTest, EveryRuleWithAllBoxesTicked) {
    ExpectAll({
        // Line model: comments, blanks and the code part.
        {"// tooltip = \"\"", None},
        {"   ", None},
        {"   // tooltip = \"\"", None},       // not a comment line, but its code part is blanks
        {"\t\t", None},
        {"classLabel = \"a\"b\"", "Incorrect quotation"},
        {"classLabel = \"ab\" // \"", None},
        // #include: name from column 11 to the last character but one.
        {"#include \"fdestroy.odf\"", None},
        {"#include \"destroy.odf\"", None},                   // a plain ending of a path
        {"#include \"frigate.odf\"", None},                   // any case
        {"#include \"nothing.odf\"", "Nonexistant #include value"},
        {"#include \"fdestroy.odf\" // x", "Nonexistant #include value"},   // the name ends in a quote
        {"#include \"", "Incorrect quotation"},
        {"#Include \"nothing.odf\"", None},
        // race: exact key at column 1, exact value.
        {"race = \"alliance\"", None},
        {"race = \"Alliance\"", "Incorrect race value"},
        {"Race = \"Alliance\"", None},
        {" race = \"Alliance\"", None},
        {"race = \"Dominion\" // ok", None},
        {"race = \"\"", "Incorrect race value"},
        // weapon: characters 7 to 9 of the key read as a number.
        {"weapon1 = \"phaser\"", None},
        {"WEAPON2 = \"fdestroy\"", None},                     // found in another folder
        {"weapon1 = \"insert odf here\"", "Nonexistant weapon value"},
        {"weapon 3 = \"nothing\"", "Nonexistant weapon value"},
        {"weapon0 = \"nothing\"", None},
        {"weaponHardpoints1 = \"nothing\"", None},
        {"weapon1 = phaser", "Nonexistant weapon value"},     // no quoted value to look for
        // tooltip: the value from column 11, trailing blanks gone, any case.
        {"tooltip = \"Fast ship\" // note", None},
        {"TOOLTIP = \"WRITEME\"", "Unwritten toolip"},
        {"tooltip = \"WRITE ME\"   ", "Unwritten toolip"},
        {"Tooltip = \"\"", "Unwritten toolip"},
        {"tooltip = ", "Unwritten toolip"},
        {"tooltip =", "Unwritten toolip"},
        {"tooltip =\"Fast ship\"", None},                     // column 11 holds text: written
        {"tooltip =x", "Unwritten toolip"},                   // its value at column 10
        {"tooltip = \"a//b\"", "Incorrect quotation"},        // cut at the "//"
        // builditem: between the first and second " = ", made to end in .odf".
        {"buildItem1 = \"fdestroy\"", None},
        {"builditem2 = \"fdestroy.odf\"", None},
        {"builditem3 = \"nothing\"", "Nonexistant buildItem value"},
        {"builditem4 = \"phaser\" = \"x\"", None},
        {"builditem5", "Nonexistant buildItem value"},       // no " = "
        {"builditem6 = ", "Nonexistant buildItem value"},    // nothing after it
        // verbose tooltip: the value from column 18.
        {"verboseTooltip = \"writeme\"", "Unwritten verbose tooltip"},
        {"verbosetooltip = \"A long text\"", None},
        {"verbosetooltip =", "Unwritten verbose tooltip"},
    });
}

TEST_F(OdfRulesTest, UntickedRulesAreNotApplied) {
    context.ticked.fill(false);
    ExpectAll({{"classLabel = \"a", None}, {"tooltip = \"\"", None}, {"#include \"", None}, {"builditem1", None}});
    context.ticked[static_cast<int>(Rule::Tooltips)] = true;
    ExpectAll({{"tooltip = \"a//b\"", None}, {"tooltip = \"write me\"", "Unwritten toolip"}});
    // An untakeable #include line with only its own rule on.
    context.ticked[static_cast<int>(Rule::Include)] = true;
    ExpectAll({{"#include \"", "Nonexistant #include value"}});
}

TEST_F(OdfRulesTest, RaceNamesDecideRaceLines) {
    races = {""};   // no race names read: every race line is a fault
    ExpectAll({{"race = \"alliance\"", "Incorrect race value"}});
    races = {"", "alliance", ""};   // a missing race file left an empty name
    ExpectAll({{"race = \"\"", None}, {"race = \"x\"", "Incorrect race value"}});
}

TEST_F(OdfRulesTest, TheFaultKeepsTheCodePart) {
    const auto fault = CheckLine("tooltip = \"a//b\"", context);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->code, "tooltip = \"a");
}

TEST(OdfFileIndexTest, EndingsInAnyCaseAndTheEmptyName) {
    OdfFileIndex index;
    EXPECT_TRUE(index.Exists(""));
    EXPECT_FALSE(index.Exists("a.odf"));
    index.Build({{R"(C:\odf\ships\FDestroy.odf)"}, {R"(C:\odf\weapons\b.odf)"}});
    for (const char* name : {"fdestroy.odf", "DESTROY.ODF", "ships\\fdestroy.odf", "b.odf", ""})
        EXPECT_TRUE(index.Exists(name)) << name;
    for (const char* name : {"xfdestroy.odf", "fdestroy", "c.odf", "C:\\odf\\ships\\fdestroy.odf2"})
        EXPECT_FALSE(index.Exists(name)) << name;
}

TEST(PackedTextTest, CommentsAndBlanksGoTheRestEndsInCrLf) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"a\r\n// c\r\n\r\n   \r\nb = 1 // tail\r\n", "a\r\nb = 1 // tail\r\n"},
        {"\t\t\r\n //x\r\n", "\t\t\r\n //x\r\n"},   // tabs and a blank before "//" stay
        {"a\rb", "a\r\nb\r\n"},                     // CR and a missing last ending become CR LF
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"// only\r\n", ""},
        {"", ""},
        {"// one classic line\nx = 1\r\n", std::nullopt},   // a lone LF: left as it is
    };
    for (const auto& [text, packed] : cases) EXPECT_EQ(PackedText(text), packed) << text;
}

}  // namespace
