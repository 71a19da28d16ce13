// Reading a text file one line at a time, by the classic line rules.
#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/LineReader.h"
#include "support/HostFiles.h"

using Lines = std::vector<std::string>;

namespace {

Lines ReadAllLines(const std::string& hostPath, std::size_t maxLine = plat::LineReader::Unlimited) {
    auto reader = plat::LineReader::Open(hostPath, maxLine);
    if (!reader) return {"<none>"};
    Lines lines;
    std::string_view line;
    while (reader->Next(line)) lines.emplace_back(line);
    return lines;
}

}  // namespace

TEST(LineReaderTest, SameLinesAsTheWholeFileRules) {
    platformtest::TempTree tree;
    const std::string texts[] = {
        "", "one", "one\r\ntwo", "one\r\ntwo\r\n", "one\rtwo\r", "one\ntwo\n", "a\r\n\r\nb", "a\n\r\nb", "\r\n",
        "a\r\r\n", "\x93quoted\x94\r\n\xff\x00z",
    };
    for (const auto& text : texts) {
        tree.File("f.txt", text);
        EXPECT_EQ(ReadAllLines(tree.Host("f.txt")), plat::SplitLines(text)) << testing::PrintToString(text);
    }
}

TEST(LineReaderTest, LinesAndEndingsAcrossReadBoundaries) {
    platformtest::TempTree tree;
    // CR LF split over the boundary of the reads, and lines far longer than one read.
    const std::string longLine(700000, 'x');
    for (std::size_t cut : {(1u << 18) - 1, 1u << 18, (1u << 18) + 1}) {
        std::string text(cut - 1, 'a');
        text += "\r\nb\r" + longLine + "\r\n\nc";
        tree.File("f.txt", text);
        EXPECT_EQ(ReadAllLines(tree.Host("f.txt")), (Lines{std::string(cut - 1, 'a'), "b", longLine, "\nc"}));
    }
}

// A small file gets a buffer of its size: what is appended after the open is read on in pieces
// that small, with the endings split between them.
TEST(LineReaderTest, AFileThatGrowsAfterTheOpenIsReadToItsEnd) {
    platformtest::TempTree tree;
    tree.File("f.txt", "ab\r\n");
    auto reader = plat::LineReader::Open(tree.Host("f.txt"));
    ASSERT_NE(reader, nullptr);
    const std::string text = "ab\r\ncdefghij\r\r\nk\nl\r\nm";
    tree.File("f.txt", text);
    Lines lines;
    std::string_view line;
    while (reader->Next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, plat::SplitLines(text));
}

TEST(LineReaderTest, DropsWhatIsPastTheLongestLineKept) {
    platformtest::TempTree tree;
    tree.File("f.txt", std::string(600000, 'y') + "\r\nshort\r\n" + std::string(10, 'z'));
    EXPECT_EQ(ReadAllLines(tree.Host("f.txt"), 4), (Lines{"yyyy", "shor", "zzzz"}));
}

TEST(LineReaderTest, NothingToReadGivesNoReader) {
    platformtest::TempTree tree;
    tree.Folder("dir");
    EXPECT_EQ(plat::LineReader::Open(tree.Host("missing.txt")), nullptr);
    EXPECT_EQ(plat::LineReader::Open(tree.Host("dir")), nullptr);
    EXPECT_EQ(plat::LineReader::Open(""), nullptr);

    // A pipe put where a file was listed: no reader, and no wait for a writer.
    platformtest::MakeFifo(tree.Host("pipe.odf"));
    std::unique_ptr<plat::LineReader> reader;
    EXPECT_TRUE(platformtest::ReturnsWithoutAWriter(tree.Host("pipe.odf"), [&] { reader = plat::LineReader::Open(tree.Host("pipe.odf")); }));
    EXPECT_EQ(reader, nullptr);
}
