// Windows-1252 text and the classic line rules.
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>

#include "TempTree.h"
#include "support/HostFiles.h"

using Lines = std::vector<std::string>;

TEST(Text, SplitLinesAtCrLfAndLoneCr) {
    const struct { std::string text; Lines lines; } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\ntwo\n", {"one\ntwo\n"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a\n", "b"}},
        {"\r\n", {""}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(Text, SplitLfLinesAtEachLfWithoutTheCrsBeforeIt) {
    const struct { std::string text; Lines lines; } cases[] = {
        {"", {}},
        {"one\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\r\ntwo\r\n", {"one", "two"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},
        {"\n", {""}},
    };
    for (const auto& c : cases) {
        const auto views = plat::SplitLfLines(c.text);
        EXPECT_EQ(Lines(views.begin(), views.end()), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(Text, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = plat::AnsiToUtf8(all);
    EXPECT_EQ(plat::Utf8ToAnsi(text), all);
    EXPECT_EQ(plat::AnsiToUtf8("\x80\xE9\x9F"), "\u20AC\u00E9\u0178");
    // The bytes the code page leaves undefined stand for the control characters of that value.
    EXPECT_EQ(plat::AnsiToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

// The code page is built in; the system's own converter says what each defined byte is.
TEST(Text, EachDefinedByteDecodesAsTheSystemDecodesIt) {
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b < 0x100; ++b) {
        char in = static_cast<char>(b), out[8];
        char *from = &in, *to = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &from, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) continue;   // undefined
        EXPECT_EQ(plat::AnsiToUtf8(std::string(1, in)), std::string(out, to)) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(plat::Utf8ToAnsi("a\u4E2Db\U0001F600c\u20AC"), "a?b?c\x80");
    EXPECT_EQ(plat::Utf8ToAnsi("bad\xFF\xC3"), "bad??") << "broken UTF-8 does not crash";
}

namespace {

class TextFiles : public ::testing::Test {
protected:
    platformtest::TempTree tree;
    plat::FileSystem fs{tree.Drives()};
};

}  // namespace

TEST_F(TextFiles, ReadDecodesAndWriteEncodesWithCrLf) {
    tree.File("ModInfo.txt", "Name=Caf\xE9\r\nLine two\nstill two\rlast");
    EXPECT_EQ(fs.ReadLines("C:\\modinfo.TXT"), (Lines{"Name=Café", "Line two\nstill two", "last"}));
    ASSERT_TRUE(fs.WriteLines("C:\\MODINFO.txt", {"Name=Café", "€"}));
    EXPECT_EQ(testsupport::ReadFile(tree.Host("ModInfo.txt")), "Name=Caf\xE9\r\n\x80\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.root), {}), 1) << "no temporary file left";
}

TEST_F(TextFiles, UnreadableOrOddFilesGiveNoLines) {
    tree.Folder("folder");
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
    tree.File("binary.dat", binary);
    EXPECT_EQ(fs.ReadLines("C:\\missing.txt"), std::nullopt);
    EXPECT_EQ(fs.ReadLines("C:\\folder"), std::nullopt);
    auto lines = fs.ReadLines("C:\\binary.dat");
    ASSERT_TRUE(lines);
    std::string joined;
    for (const auto& l : *lines) joined += plat::Utf8ToAnsi(l);
    EXPECT_GT(joined.size(), 4000u);

    tree.File("locked.txt", "secret");
    std::filesystem::permissions(tree.root, std::filesystem::perms::all);
    std::filesystem::permissions(tree.Host("locked.txt"), std::filesystem::perms::none);
    auto unreadable = platformtest::WithoutRoot([&] { return !fs.ReadLines("C:\\locked.txt"); });
    if (unreadable) {
        EXPECT_TRUE(*unreadable);
    }
}

TEST_F(TextFiles, WriteFailsWhereWindowsFailsAndLeavesTheFile) {
    tree.File("ro.txt", "keep");
    std::filesystem::permissions(tree.Host("ro.txt"), std::filesystem::perms::owner_read);
    tree.Folder("folder");
    EXPECT_FALSE(fs.WriteLines("C:\\ro.txt", {"new"}));
    EXPECT_EQ(testsupport::ReadFile(tree.Host("ro.txt")), "keep");
    EXPECT_FALSE(fs.WriteLines("C:\\folder", {"new"}));
    EXPECT_FALSE(fs.WriteLines("C:\\missing\\x.txt", {"new"}));
    EXPECT_TRUE(fs.WriteLines("C:\\empty.txt", {}));
    EXPECT_EQ(fs.FileLen("C:\\empty.txt"), 0);
}
