#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "TempTree.h"
#include "platform/Platform.h"
#include "support/PlatformSandbox.h"

TEST(InstanceLock, ASecondLockOnTheSameFileIsRefused) {
    platformtest::TempTree tree;
    plat::InstanceLock first(tree.Host("tarvelle.lock"));
    plat::InstanceLock second(tree.Host("tarvelle.lock"));
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(first.Acquire()) << "already held";
    EXPECT_FALSE(second.Acquire());
    first.Release();
    EXPECT_TRUE(second.Acquire());
    // A lock that cannot be made is no other copy; a missing folder is made.
    plat::InstanceLock nested(tree.Host("missing/folder/x.lock"));
    EXPECT_TRUE(nested.Acquire());
    EXPECT_TRUE(nested.Held());
    tree.File("file", "");
    plat::InstanceLock impossible(tree.Host("file/x.lock"));
    EXPECT_TRUE(impossible.Acquire());
    EXPECT_FALSE(impossible.Held());
}

TEST(Regional, PlainAndGroupedNumbers) {
    plat::Regional us;
    plat::Regional de{",", "."};
    const struct { double value; const char* usText; const char* deText; } plain[] = {
        {12.5, "12.5", "12,5"}, {3, "3", "3"}, {1.02, "1.02", "1,02"}, {-0.0, "0", "0"},
        {1234567.25, "1234567.25", "1234567,25"}, {0.1 + 0.2, "0.3", "0,3"}, {-7.125, "-7.125", "-7,125"},
    };
    for (const auto& p : plain) {
        EXPECT_EQ(us.FormatPlain(p.value), p.usText);
        EXPECT_EQ(de.FormatPlain(p.value), p.deText);
    }
    const struct { long long value; const char* text; } grouped[] = {
        {0, "0"}, {999, "999"}, {20000, "20,000"}, {1234567, "1,234,567"}, {-1000, "-1,000"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& g : grouped) EXPECT_EQ(us.FormatGrouped(g.value), g.text);
    EXPECT_EQ(de.FormatGrouped(20000), "20.000");
    EXPECT_EQ(us.FormatGrouped(0, plat::Regional::Zero::Blank), "");
    EXPECT_EQ(us.FormatGrouped(1000, plat::Regional::Zero::Blank), "1,000");
}

TEST(Picture, DecidedByContentNotName) {
    testsupport::PlatformSandbox box;
    const auto host = [&](const char* name) { return box.programHost + "/" + name; };
    const auto win = [&](const char* name) { return box.programWin + "\\" + name; };
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(host("real.bmp")), "BMP"));
    ASSERT_TRUE(image.save(QString::fromStdString(host("real.png")), "PNG"));
    std::filesystem::copy_file(host("real.bmp"), host("ModPic.jpg"));
    std::filesystem::copy_file(host("real.png"), host("ModPic.bmp"));
    testsupport::WriteFile(host("fake.bmp"), "not a picture at all");

    auto picture = plat::Picture::Load(win("ModPic.jpg"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->WidthPx(), 4);
    EXPECT_EQ(picture->HeightPx(), 3);
    EXPECT_EQ(picture->Image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(plat::Picture::Load(win("fake.bmp")), nullptr);
    EXPECT_EQ(plat::Picture::Load(win("ModPic.bmp")), nullptr);  // a PNG: not a classic picture
    EXPECT_EQ(plat::Picture::Load(win("missing.bmp")), nullptr);
    EXPECT_EQ(plat::Picture::Load(box.programWin), nullptr);

    // A pipe put where a picture was listed: no picture, and no wait for a writer.
    platformtest::MakeFifo(host("pipe.bmp"));
    std::shared_ptr<plat::Picture> piped;
    EXPECT_TRUE(platformtest::ReturnsWithoutAWriter(host("pipe.bmp"), [&] { piped = plat::Picture::Load(win("pipe.bmp")); }));
    EXPECT_EQ(piped, nullptr);
}

TEST(Picture, ABitmapCutShortIsNoPicture) {
    testsupport::PlatformSandbox box;
    const std::string whole = testsupport::Bitmap(3, 2);   // rows of 9 pixel bytes and 3 of padding
    const std::vector<std::pair<std::size_t, bool>> lengths = {
        {whole.size(), true}, {whole.size() - 3, true}, {whole.size() - 4, false}, {whole.size() - 12, false}};
    for (const auto& [length, loads] : lengths) {
        testsupport::WriteFile(box.programHost + "/cut.bmp", whole.substr(0, length));
        EXPECT_EQ(plat::Picture::Load(box.programWin + "\\cut.bmp") != nullptr, loads) << length << " bytes";
    }
}

TEST(Picture, TheProgramsIconIsBuiltIn) {
    auto icon = plat::ProgramIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->WidthPx(), 32);
}

TEST(Picture, TheProgramsIconIsTheDrawnIconsLargeImage) {
    QImageReader reader(QStringLiteral(TARVELLE_ICON_FILE));
    const QImage drawn = reader.read();
    ASSERT_FALSE(drawn.isNull()) << reader.errorString().toStdString();
    const QImage& icon = plat::ProgramIcon()->Image();
    EXPECT_EQ(icon.format(), drawn.format());
    EXPECT_EQ(icon.size(), drawn.size());
    EXPECT_TRUE(icon == drawn) << "the built-in pixels differ from the .ico's";
}

TEST(Platform, ComposesItsServicesFromTheConfig) {
    testsupport::PlatformSandbox box;
    auto& p = box.platform();
    EXPECT_EQ(&plat::Host(), &p);
    EXPECT_EQ(p.files.HostPath("C:\\games\\corvane\\corvane2.EXE"), box.gameHost + "/Corvane2.exe");
    EXPECT_EQ(p.ExeFolder(), "D:\\Tarvelle");
    EXPECT_EQ(p.registry.ReadString("Software\\Kelbrix\\Orvanth Corvane\\v1.0", "INSTALLPATH"), "C:\\Games\\Corvane");
    EXPECT_TRUE(p.instance.Acquire());
    const auto v = plat::ProgramVersion();
    EXPECT_GE(v.major, 1);
}

TEST(Platform, FromHostReadsTheEnvironment) {
    platformtest::TempTree tree;
    testsupport::MakeDirs(tree.Host("prefix/drive_c/Games"));
    testsupport::MakeDirs(tree.Host("prefix/dosdevices"));
    testsupport::MakeDirs(tree.Host("run"));
    std::filesystem::create_directory_symlink("../drive_c", tree.Host("prefix/dosdevices/c:"));
    tree.File("prefix/system.reg", "[Software\\\\Kelbrix] 1\n\"Path\"=\"C:\\\\Games\"\n");
    const std::vector<std::pair<const char*, std::string>> env = {
        {"WINEPREFIX", tree.Host("prefix")}, {"XDG_CONFIG_HOME", tree.Host("config")}, {"XDG_RUNTIME_DIR", tree.Host("run")},
        {"XDG_CACHE_HOME", tree.Host("cache")}};
    std::vector<std::optional<std::string>> saved;
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name);
        saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }

    auto host = plat::Platform::FromHost();
    EXPECT_EQ(host->files.drives().HostRoot('C'), tree.Host("prefix/drive_c"));
    EXPECT_EQ(host->registry.ReadString("Software\\Kelbrix", "Path"), "C:\\Games");
    host->settings.Save("CV Tarvelle", "Fade", "Speed", " 1");
    EXPECT_TRUE(testsupport::Exists(tree.Host("config/tarvelle/settings.ini")));
    EXPECT_TRUE(host->instance.Acquire());
    EXPECT_TRUE(testsupport::Exists(tree.Host("run/tarvelle-" + std::to_string(::getuid()) + ".lock")));
    // A prefix without z: still maps Z: over the whole host.
    EXPECT_EQ(host->files.drives().HostRoot('Z'), "/");
    // Without a runtime folder the lock is the user's own, in the cache folder.
    host.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
    host = plat::Platform::FromHost();
    EXPECT_TRUE(host->instance.Acquire());
    EXPECT_TRUE(testsupport::Exists(tree.Host("cache/tarvelle/tarvelle.lock")));
    const auto exeFolder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(host->ExeFolder(), host->files.WindowsPath(exeFolder));
    EXPECT_NE(dynamic_cast<plat::HostShell*>(host->shell.get()), nullptr);

    for (std::size_t i = 0; i < env.size(); ++i) {
        if (saved[i]) ::setenv(env[i].first, saved[i]->c_str(), 1);
        else ::unsetenv(env[i].first);
    }
}
