// The definition file and the modified/new file finder on a game folder of 20,000 files over
// the 79 known folders, each against what the same work costs the system's own tools:
//   recompile          vs  find <folders> -maxdepth 1 -type f -printf '%f;%s;%t\n' > file
//   scan (1% differ)   vs  two such walks
//   Copy of 5,000      vs  cp --preserve=timestamps of the same files
// and the result list's bulk work (rebuild with every row ticked, invert) at 5,000, 10,000 and
// 20,000 rows, which must grow linearly.
//
// Run by hand from a Release build: build/release/bench/bench_finder

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audit/frmFindModifiedFiles.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"

namespace {

constexpr int TotalFiles = 20000;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of a few runs; `setup` runs before each, untimed.
double Seconds(const std::function<void()>& work, int runs = 5, const std::function<void()>& setup = nullptr) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        if (setup) setup();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

struct Bench {
    testsupport::Sandbox sb;
    std::vector<std::string> hostFolders;   // [1..79]
    std::vector<std::string> files;         // game-relative host paths

    Bench() {
        library::NewRun();
        forms::App().SetBackend(&sb.backend);
        library::Start();
        for (int i = 0; i <= modMisc::FolderCount; ++i) {
            std::string rel = i ? modMisc::FolderNames[i] : "";
            std::replace(rel.begin(), rel.end(), '\\', '/');
            if (!rel.empty()) rel.pop_back();   // the entry's trailing separator
            hostFolders.push_back(sb.gameHost + (rel.empty() ? "" : "/" + rel));
            testsupport::MakeDirs(hostFolders.back());
        }
        for (int n = 0; n < TotalFiles; ++n) {
            const int folder = n % modMisc::FolderCount + 1;
            const std::string path = hostFolders[folder] + "/file" + std::to_string(n) + ".odf";
            std::ofstream(path) << std::string(100 + n % 900, 'x');
            files.push_back(path);
        }
        const timespec dayAgo[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
        for (const auto& f : hostFolders) utimensat(AT_FDCWD, f.c_str(), dayAgo, 0);
    }

    std::string FindCommand(const std::string& out) const {
        std::string command = "find";
        for (int i = 1; i <= modMisc::FolderCount; ++i) command += " " + Quoted(hostFolders[i]);
        return command + " -maxdepth 1 -type f -printf '%f;%s;%t\\n' > " + Quoted(out);
    }

    void Recompile() {
        sb.backend.Answer(forms::vbYes);
        sb.backend.Answer(forms::vbOK, "Compilation complete.");
        library::frmSelector().menuManagerModFilesRecompile.Click();
    }
};

}  // namespace

int main() {
    Bench b;
    auto& finder = audit::frmFindModifiedFiles();
    const std::string findOut = b.sb.root + "/find.txt";

    const double find = Seconds([&] { Run(b.FindCommand(findOut)); });
    const double recompile = Seconds([&] { b.Recompile(); });
    std::printf("recompile %.3f s, find %.3f s: ratio %.2f (at most 2)\n", recompile, find, recompile / find);

    // 1% of the files differ: 100 grown, 100 added.
    for (int n = 0; n < TotalFiles / 200; ++n) {
        std::ofstream(b.files[n * 100], std::ios::app) << "changed";
        std::ofstream(b.hostFolders[n % modMisc::FolderCount + 1] + "/added" + std::to_string(n) + ".odf") << "new";
    }
    finder.Show();
    const double scan = Seconds([&] { finder.cmdStart.Click(); });
    std::printf("scan %.3f s (%d rows), two finds %.3f s: ratio %.2f (at most 2)\n", scan,
                finder.lstList.ListCount(), 2 * find, scan / (2 * find));

    // Bulk list work: the result arrays at three sizes.
    std::vector<std::string> paths;
    for (int n = 0; n < TotalFiles; ++n) paths.push_back("odf\\file" + std::to_string(n) + ".odf");
    for (int rows : {5000, 10000, 20000}) {
        finder.NewFiles.assign(paths.begin(), paths.begin() + rows);
        finder.ModifiedFiles.clear();
        const double rebuild = Seconds([&] { finder.Redolist(); }, 3);
        const double invert = Seconds([&] { finder.lblInvert.Click(); }, 3);
        std::printf("%5d rows: rebuild and tick %.4f s, invert %.4f s\n", rows, rebuild, invert);
    }

    // Copy of 5,000 ticked files, against cp of the same files.
    const std::string list = b.sb.root + "/copy.txt", cpOut = b.sb.root + "/cp";
    {
        std::ofstream out(list);
        finder.NewFiles.clear();
        for (int n = 0; n < 5000; ++n) {
            const std::string& host = b.files[n];
            const std::string rel = host.substr(b.sb.gameHost.size() + 1);
            out << rel << "\n";
            std::string win = rel;
            std::replace(win.begin(), win.end(), '/', '\\');
            finder.NewFiles.push_back(win);
        }
        finder.Redolist();
    }
    testsupport::MakeDirs(b.sb.root + "/d/Out");
    finder.txtPath.SetText("D:\\Out\\");
    const std::string out = b.sb.root + "/d/Out";
    // Paired rounds, side by side under the same load: the median of the ratios.
    std::vector<double> copies, cps, ratios;
    for (int round = 0; round < 7; ++round) {
        const double copy = Seconds([&] { finder.cmdCopy.Click(); }, 1, [&] { Run("rm -rf " + Quoted(out) + " && mkdir " + Quoted(out)); });
        const double cp = Seconds(
            [&] {
                Run("cd " + Quoted(b.sb.gameHost) + " && xargs -d '\\n' -a " + Quoted(list) +
                    " cp --preserve=timestamps --parents -t " + Quoted(cpOut));
            },
            1, [&] { Run("rm -rf " + Quoted(cpOut) + " && mkdir " + Quoted(cpOut)); });
        copies.push_back(copy);
        cps.push_back(cp);
        ratios.push_back(copy / cp);
    }
    std::printf("copy of 5,000 %.3f s, cp %.3f s: ratio %.2f (at most 1.5; medians of 7 paired rounds)\n", Median(copies),
                Median(cps), Median(ratios));
    library::NewRun();
    return 0;
}
