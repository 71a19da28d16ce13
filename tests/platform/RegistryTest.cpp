#include <gtest/gtest.h>

#include "TempTree.h"
#include "platform/Registry.h"
#include "support/PlatformSandbox.h"

namespace {

class RegistryFile : public ::testing::Test {
protected:
    plat::Registry Write(const std::string& arch, const std::string& body) {
        tree.File("system.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" + arch + "\n\n" + body);
        return plat::Registry(tree.Host("system.reg"));
    }
    platformtest::TempTree tree;
};

const char* const GameKey = "Software\\Kelbrix\\Orvanth Corvane\\v1.0";

}  // namespace

TEST_F(RegistryFile, ReadsPlainTextValuesWithEscapesInAnyCase) {
    auto reg = Write("win32",
                     "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1700000000\n"
                     "#time=1d9a\n"
                     "\"INSTALLPATH\"=\"C:\\\\Games\\\\Corvane\"\n"
                     "\"Quoted\"=\"say \\\"hi\\\"\\tand\\nmore\"\n"
                     "\"Unicode\"=\"Caf\\xe9 \\x20ac\\xd83d\\xde00\"\n"
                     "\"Nul\"=\"a\\0b\"\n"
                     "\"Expand\"=str(2):\"%ProgramFiles%\\\\Corvane\"\n"
                     "\"Number\"=dword:00000001\n"
                     "\"Blob\"=hex:01,02,03,\\\n  04,05\n"
                     "\n[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0\\\\Sub] 1700000000\n"
                     "\"Other\"=\"sub\"\n");
    EXPECT_EQ(reg.ReadString(GameKey, "INSTALLPATH"), "C:\\Games\\Corvane");
    EXPECT_EQ(reg.ReadString("SOFTWARE\\kelbrix\\orvanth corvane\\V1.0", "installpath"), "C:\\Games\\Corvane");
    EXPECT_EQ(reg.ReadString(GameKey, "Quoted"), "say \"hi\"\tand\nmore");
    EXPECT_EQ(reg.ReadString(GameKey, "Unicode"), "Café €\U0001F600");
    EXPECT_EQ(reg.ReadString(GameKey, "Nul"), std::string("a\0b", 3));
    for (const char* notText : {"Expand", "Number", "Blob", "Other", "Missing"})
        EXPECT_EQ(reg.ReadString(GameKey, notText), std::nullopt) << notText;
    EXPECT_EQ(reg.ReadString("Software\\Kelbrix", "INSTALLPATH"), std::nullopt);
}

// However a key line spells the key (separators doubled or at the ends, other case, escaped
// letters), it opens the key sought; a line that names another key or breaks off does not.
TEST_F(RegistryFile, AKeyLineOpensTheKeyItNamesHoweverItIsSpelt) {
    struct Case {
        const char* keyLine;
        const char* sought;
        bool opens;
    };
    const Case cases[] = {
        {"[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0]", GameKey, true},
        {"[\\\\Software\\\\\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0\\\\] 1", GameKey, true},
        {"[SOFTWARE\\\\KELBRIX\\\\ORVANTH CORVANE\\\\V1.0] 1", GameKey, true},
        {"[Software\\\\Kelbrix\\\\Orvanth Corvan\\x65\\\\v1.0] 1", GameKey, true},
        {"[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0\\\\] 1", "\\Software\\Kelbrix\\\\Orvanth Corvane\\v1.0\\", true},
        {"[software\\\\\xC3\xA9" "diteur] 1", "Software\\\xC3\x89" "DITEUR", true},
        {"[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.01] 1", GameKey, false},
        {"[Software\\\\Kelbrix\\\\Orvanth Corvane] 1", GameKey, false},
        {"[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0", GameKey, false},
    };
    for (const auto& c : cases) {
        auto reg = Write("win32", std::string(c.keyLine) + "\n\"INSTALLPATH\"=\"found\"\n");
        EXPECT_EQ(reg.ReadString(c.sought, "INSTALLPATH").has_value(), c.opens) << c.keyLine;
    }
}

// Wine writes a plain text holding odd characters as hex(1): UTF-16LE, with or without the NUL.
TEST_F(RegistryFile, Hex1ValuesReadAsTheirText) {
    auto reg = Write("win32",
                     "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1\n"
                     "\"WithNul\"=hex(1):43,00,3a,00,5c,00,e9,00,00,00\n"
                     "\"WithoutNul\"=hex(1):43,00,3a,00,5c,00,\\\n  ac,20\n"
                     "\"Odd\"=hex(1):43,00,3a\n");
    EXPECT_EQ(reg.ReadString(GameKey, "WithNul"), "C:\\é");
    EXPECT_EQ(reg.ReadString(GameKey, "WithoutNul"), "C:\\€");
    EXPECT_EQ(reg.ReadString(GameKey, "Odd"), std::nullopt);
}

TEST_F(RegistryFile, A64BitPrefixIsSeenThroughWow6432Node) {
    const std::string body =
        "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1\n\"INSTALLPATH\"=\"native\"\n\"OnlyNative\"=\"n\"\n"
        "[Software\\\\Wow6432Node\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1\n\"INSTALLPATH\"=\"32-bit view\"\n";
    auto reg64 = Write("win64", body);
    EXPECT_EQ(reg64.ReadString(GameKey, "INSTALLPATH"), "32-bit view");
    EXPECT_EQ(reg64.ReadString("software\\kelbrix\\orvanth corvane\\v1.0", "installpath"), "32-bit view");
    // The 32-bit view's key holds no such value: the default, not the native key's.
    EXPECT_EQ(reg64.ReadString(GameKey, "OnlyNative"), std::nullopt);
    auto regOnlyNative = Write("win64", "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0] 1\n\"INSTALLPATH\"=\"native\"\n");
    EXPECT_EQ(regOnlyNative.ReadString(GameKey, "INSTALLPATH"), "native");
    auto reg32 = Write("win32", body);
    EXPECT_EQ(reg32.ReadString(GameKey, "INSTALLPATH"), "native");
}

TEST_F(RegistryFile, MissingOrBrokenFilesGiveNothing) {
    EXPECT_EQ(plat::Registry(tree.Host("none.reg")).ReadString(GameKey, "INSTALLPATH"), std::nullopt);
    static const char broken[] = "[Software\\\\Kelbrix\\\\Orvanth Corvane\\\\v1.0\n\"INSTALLPATH\"=\"unterminated\n\0\xFF\"";
    tree.File("broken.reg", std::string(broken, sizeof broken - 1));
    EXPECT_EQ(plat::Registry(tree.Host("broken.reg")).ReadString(GameKey, "INSTALLPATH"), std::nullopt);
}

TEST(RegistrySandbox, ReadsTheSandboxValue) {
    testsupport::PlatformSandbox box;
    box.SetRegistryValue("D:\\Odd \"Games\"\\Corvane");
    EXPECT_EQ(box.platform().registry.ReadString(GameKey, "INSTALLPATH"), "D:\\Odd \"Games\"\\Corvane");
    box.RemoveRegistryValue();
    EXPECT_EQ(box.platform().registry.ReadString(GameKey, "INSTALLPATH"), std::nullopt);
}
