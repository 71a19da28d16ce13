// The definition file: what the recompile command writes and what the finder's table reads.

#include <sys/stat.h>

#include <ctime>
#include <variant>

#include "audit/DefinitionFile.h"
#include "support/ToolTest.h"
#include "platform/Platform.h"

using namespace testsupport;

namespace {

using forms::vbExclamation;
using forms::vbNo;
using forms::vbOKOnly;
using forms::vbYes;

// A file time as the local wall clock shows it.
std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class DefinitionFileTest : public ToolTest {
protected:
    std::string ListHost() const { return sb.programHost + "/FileList.txt"; }
    std::string ListWin() const { return sb.programWin + "\\FileList.txt"; }

    void PutGameFile(const std::string& rel, const std::string& content, std::time_t when) {
        WriteFile(sb.Game(rel), content);
        plat::Files().SetFileDateTime(sb.gameWin + "\\" + rel, when);
    }
    // Answers Yes to the question; `outcome` is the box that must follow.
    void Recompile(const std::string& outcome = "Compilation complete.") {
        ui().Answer(vbYes, "recompile the definition file");
        ui().Answer(forms::vbOK, outcome);
        main().menuManagerModFilesRecompile.Click();
        EXPECT_TRUE(ui().ScriptDone());
    }
    std::variant<audit::DefinitionIndex, audit::Unusable> Load(const std::string& bytes) {
        WriteFile(ListHost(), bytes);
        return audit::DefinitionIndex::Load(ListWin(), plat::Host().regional);
    }
    // The line a lookup finds, or "-" for none.
    std::string Found(const audit::DefinitionIndex& index, int folder, const std::string& name) {
        const auto* entry = index.Find(name, folder, modMisc::LenCappedAt31(name));
        return entry ? entry->line : "-";
    }
};

TEST_F(DefinitionFileTest, RecompileWritesEveryFolderInTableOrderAndTheRootLast) {
    ASSERT_TRUE(Start());
    const std::time_t late = LocalTime(2001, 11, 3, 0, 37, 30), midnight = LocalTime(2004, 2, 29, 0, 0, 0);
    PutGameFile("Textures/Rgb/Zpodall.tga", std::string(16428, 'x'), late);
    PutGameFile("Textures/Rgb/a.tga", "abc", midnight);
    PutGameFile("Textures/Rgb/.hidden", "no", late);
    PutGameFile("Textures/Rgb/deeper/not walked.tga", "no", late);
    PutGameFile("caf\u00e9.txt", "12345", late);
    PutGameFile("semi;colon.txt", "no", late);   // a name the file cannot hold
    plat::Files().SetFileDateTime(sb.gameWin + "\\Corvane2.exe", late);

    const std::size_t before = ui().shown.size();
    Recompile();

    ASSERT_EQ(ui().shown.size(), before + 2);
    const auto& question = ui().shown[before];
    const auto& done = ui().shown[before + 1];
    EXPECT_EQ(question.text, "This will recompile the definition file used in the Find Modified/New files window. "
                             "More information in the readme. Do you wish to continue?");
    EXPECT_EQ(question.style, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(question.title, "Recompile file list?");
    EXPECT_EQ(done.text, "Compilation complete.");
    EXPECT_EQ(done.style, vbOKOnly);
    EXPECT_EQ(done.title, forms::App().Title());

    const std::string file = ReadFile(ListHost());
    EXPECT_EQ(file.substr(0, 31), "\r\nfolder = AdmiralsLog\\\r\n\r\n\r\nfo");
    EXPECT_NE(file.find("\r\n\r\nfolder = Textures\\Rgb\\\r\n\r\na.tga;3;2/29/2004\r\n"
                        "Zpodall.tga;16428;11/3/2001 12:37:30 AM\r\n\r\nfolder = 'rootdir'\r\n\r\n"),
              std::string::npos);
    EXPECT_TRUE(file.ends_with("\r\nfolder = 'rootdir'\r\n\r\ncaf\xE9.txt;5;11/3/2001 12:37:30 AM\r\n"
                               "Corvane2.exe;7;11/3/2001 12:37:30 AM\r\n"));
    EXPECT_EQ(file.find("hidden"), std::string::npos);
    EXPECT_EQ(file.find("walked"), std::string::npos);
    EXPECT_EQ(file.find("colon"), std::string::npos);
    // 79 sections of three lines each.
    int headings = 0;
    for (std::size_t at = 0; (at = file.find("\r\nfolder = ", at)) != std::string::npos; ++at) ++headings;
    EXPECT_EQ(headings, 79);
}

TEST_F(DefinitionFileTest, RecompileKeepsTheOldFileWhenItHasNothingToWriteOrCannotWrite) {
    ASSERT_TRUE(Start());
    const std::string old = "\r\nfolder = 'rootdir'\r\n\r\nold.txt;1;1/1/2001\r\n";
    WriteFile(ListHost(), old);

    const std::size_t before = ui().shown.size();
    ui().Answer(vbNo, "recompile the definition file");
    main().menuManagerModFilesRecompile.Click();
    EXPECT_EQ(ui().shown.size(), before + 1);
    EXPECT_EQ(ReadFile(ListHost()), old);

    const std::string nothing = "The Corvane folder was not found or holds no files, so the definition file was not changed.";
    main().CVDirectory = modMisc::NotFoundDirectory;
    Recompile(nothing);
    EXPECT_EQ(ReadFile(ListHost()), old);

    main().CVDirectory = sb.gameWin;
    std::remove(sb.Game("Corvane2.exe").c_str());
    MakeDirs(sb.Game("odf/ships"));
    Recompile(nothing);
    EXPECT_EQ(ReadFile(ListHost()), old);
    EXPECT_EQ(ui().shown.back().style, vbOKOnly | vbExclamation);

    WriteFile(sb.Game("odf/ships/a.odf"), "x");
    ::chmod(ListHost().c_str(), 0444);
    Recompile("The definition file could not be written; the old file was kept.");
    EXPECT_EQ(ReadFile(ListHost()), old);
}

TEST_F(DefinitionFileTest, RecompileKeepsTheOldFileWhenAGameFolderCannotBeReadWhole) {
    ASSERT_TRUE(Start());
    const std::string old = "\r\nfolder = 'rootdir'\r\n\r\nold.txt;1;1/1/2001\r\n";
    WriteFile(ListHost(), old);
    PutGameFile("odf/ships/a.odf", "x", 1000000000);
    const std::string ships = sb.Game("odf/ships");
    PermissionsObeyed obeyed;
    if (!obeyed.ok()) GTEST_SKIP() << "file permissions cannot be made to count";
    // Not opened at all; opened, but its files cannot be measured.
    for (const mode_t mode : {0000, 0644}) {
        SCOPED_TRACE(mode);
        ::chmod(ships.c_str(), mode);
        Recompile("The folder " + sb.gameWin + "\\odf\\ships\\ or one of its files could not be read, so the "
                  "definition file was not changed.");
        ::chmod(ships.c_str(), 0755);
        EXPECT_EQ(ui().shown.back().style, vbOKOnly | vbExclamation);
        EXPECT_EQ(ReadFile(ListHost()), old);
    }
}

TEST_F(DefinitionFileTest, LookupsByFolderNameLengthAndNameInAnyCase) {
    ASSERT_TRUE(Start());
    const std::string n31(31, 'n'), n40 = std::string(31, 'n') + "123456789";
    const auto loaded = Load(
        "\r\n"
        "folder = \r\n"
        "\r\n"
        "ZPODALL.TGA;16428;11/3/2001 12:37:30 AM\r\n"
        "zpodall.tga;1;11/3/2001\r\n"             // the same name again: the first one counts
        "   \r\n"
        "extra.txt;5;1/1/2001;extra field\r\n"
        "folder = odf\\ships\\\r\n"
        + n31 + ";31;1/1/2001\r\n" + n40 + ";40;1/1/2001\r\n"
        "one.odf;1;1/1/2001\r\n"
        "two.odf;2;1/1/2001\n"                    // a lone LF ends a line too
        "folder = odf\\ships\\\r\n"
        "uno.odf;10;1/1/2001\r\n");               // writes over one.odf's cell, two.odf stays
    ASSERT_TRUE(std::holds_alternative<audit::DefinitionIndex>(loaded));
    const auto& index = std::get<audit::DefinitionIndex>(loaded);
    const int ships = modMisc::GetFolderIndex("odf\\ships\\");
    const struct { int folder; std::string name; std::string line; } cases[] = {
        {79, "zpodall.tga", "ZPODALL.TGA;16428;11/3/2001 12:37:30 AM"},
        {79, "Zpodall.tga", "ZPODALL.TGA;16428;11/3/2001 12:37:30 AM"},
        {ships, "zpodall.tga", "-"},
        {79, "extra.txt", "extra.txt;5;1/1/2001;extra field"},
        {ships, n31, n31 + ";31;1/1/2001"},
        {ships, n40, n40 + ";40;1/1/2001"},
        {ships, std::string(35, 'n'), "-"},
        {ships, "one.odf", "-"},
        {ships, "UNO.odf", "uno.odf;10;1/1/2001"},
        {ships, "two.odf", "two.odf;2;1/1/2001"},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(index, c.folder, c.name), c.line) << c.name;
    const auto* late = index.Find("zpodall.tga", 79, 11);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->size, 16428);
    EXPECT_EQ(late->time, (plat::DateTime{2001, 11, 3, 0, 37, 30}));
    EXPECT_EQ(index.Find("two.odf", ships, 7)->time, (plat::DateTime{2001, 1, 1}));
}

TEST_F(DefinitionFileTest, AnUnusableLineIsNamedWithItsNumberAndReason) {
    ASSERT_TRUE(Start());
    const struct { std::string bytes; std::string reason; } cases[] = {
        {"\r\na.txt;1;1/1/2001\r\n", "line 2 comes before the first folder heading"},
        {" folder = odf\\\r\nfolder = odf\\\r\n", "line 1 comes before the first folder heading"},
        {"folder = ODF\\\r\na.txt;1;1/1/2001\r\n", "line 2 is under a folder heading that names no known folder"},
        {"folder = odf\r\na.txt;1;1/1/2001\r\n", "line 2 is under a folder heading that names no known folder"},
        {"folder = odf\\\r\n;1;1/1/2001\r\n", "line 2 has an empty file name"},
        {"folder = odf\\\r\n" + std::string(256, 'a') + ";1;1/1/2001\r\n", "line 2 has a file name longer than 255 characters"},
        {"folder = odf\\\r\na.txt;1\r\n", "line 2 has fewer than three fields"},
        {"folder = odf\\\r\na.txt;1x;1/1/2001\r\n", "line 2 has a size that is not a number"},
        {"folder = odf\\\r\na.txt;;1/1/2001\r\n", "line 2 has a size that is not a number"},
        {"folder = odf\\\r\nsemi;colon.txt;5;1/1/2001\r\n", "line 2 has a size that is not a number"},
        {"folder = odf\\\r\n\r\n\n\ra.txt;1;03.11.2001 00:37:30\r\n",
         "line 5 has a date and time that cannot be read with your regional settings"},
    };
    for (const auto& c : cases) {
        const auto loaded = Load(c.bytes);
        ASSERT_TRUE(std::holds_alternative<audit::Unusable>(loaded)) << c.reason;
        const std::string& message = std::get<audit::Unusable>(loaded).message;
        EXPECT_TRUE(message.starts_with("FileList.txt cannot be used: " + c.reason + ":\r\n")) << message;
    }
    EXPECT_EQ(std::get<audit::Unusable>(Load("folder = odf\\\r\na.txt;1\r\n")).message,
              "FileList.txt cannot be used: line 2 has fewer than three fields:\r\na.txt;1\r\n\r\n"
              "Recompile the definition file or repair that line.");
    // A line of a megabyte is quoted only as far as a line the recompile could write.
    std::string e300;
    for (int i = 0; i < 300; ++i) e300 += "\u00e9";
    EXPECT_EQ(std::get<audit::Unusable>(Load("\r\n" + std::string(1 << 20, '\xE9') + "\r\n")).message,
              "FileList.txt cannot be used: line 2 comes before the first folder heading:\r\n" + e300 +
                  "...\r\n\r\nRecompile the definition file or repair that line.");
    const std::string whole = std::get<audit::Unusable>(Load("\r\n" + std::string(300, 'x') + "\r\n")).message;
    EXPECT_NE(whole.find(":\r\n" + std::string(300, 'x') + "\r\n"), std::string::npos);
    // A name of exactly 255 characters is still a name.
    EXPECT_TRUE(std::holds_alternative<audit::DefinitionIndex>(Load("folder = odf\\\r\n" + std::string(255, 'a') + ";1;1/1/2001\r\n")));
    std::remove(ListHost().c_str());
    const auto missing = audit::DefinitionIndex::Load(ListWin(), plat::Host().regional);
    EXPECT_EQ(std::get<audit::Unusable>(missing).message, "FileList.txt could not be read.");
}

TEST_F(DefinitionFileTest, AFileWrittenUnderOneRegionalSettingIsReadOnlyUnderThatOne) {
    ASSERT_TRUE(Start());
    plat::Regional de{",", "."};
    de.dateOrder = "DMY";
    de.dateSeparator = ".";
    de.dayLeadingZero = de.monthLeadingZero = de.hourLeadingZero = true;
    de.twelveHour = false;
    plat::Host().regional = de;
    PutGameFile("odf/a.odf", "abc", LocalTime(2001, 11, 3, 0, 37, 30));
    Recompile();
    EXPECT_NE(ReadFile(ListHost()).find("a.odf;3;03.11.2001 00:37:30\r\n"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<audit::DefinitionIndex>(audit::DefinitionIndex::Load(ListWin(), de)));
    EXPECT_TRUE(std::holds_alternative<audit::Unusable>(audit::DefinitionIndex::Load(ListWin(), plat::Regional{})));
}

// Settings whose separators or AM/PM texts the file's code page lacks are written in the
// plain ones, so that the file reads back under the same settings.
TEST_F(DefinitionFileTest, AFileWrittenUnderSettingsTheCodePageCannotHoldReadsBack) {
    ASSERT_TRUE(Start());
    PutGameFile("odf/a.odf", "abc", LocalTime(2001, 11, 3, 13, 37, 30));
    for (const char* name : {"ko_KR", "el_GR", "ar_EG", "ja_JP"}) {
        SCOPED_TRACE(name);
        plat::Host().regional = plat::Regional::FromLocaleName(name);
        Recompile();
        const auto loaded = audit::DefinitionIndex::Load(ListWin(), plat::Host().regional);
        ASSERT_TRUE(std::holds_alternative<audit::DefinitionIndex>(loaded)) << std::get<audit::Unusable>(loaded).message;
        const auto* entry = std::get<audit::DefinitionIndex>(loaded).Find("a.odf", modMisc::GetFolderIndex("odf\\"), 5);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->time, (plat::DateTime{2001, 11, 3, 13, 37, 30}));
    }
}

}  // namespace
