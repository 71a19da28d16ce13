// Counting the game's files in its 79 known folders through the Windows path model, against
// plain opendir/readdir over the same host folders. The game folder holds 20,000 files, and
// every folder is stored in another letter case than the table's, so each path component
// has to be matched without regard to case.
//
// "first": the first count of a fresh process (forked for each round, so the tool's own
// listing cache is cold), as at start-up; the plain readdir is forked the same way. The other
// rounds count again in one process, where the listing cache is warm.
//
// Run by hand from a Release build: build/<name>/bench/bench_countfiles

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/modMisc.h"
#include "support/Sandbox.h"

namespace {

constexpr int TotalFiles = 20000;

// The other letter case of a folder name: all lower when it has a capital, else all upper.
std::string OtherCase(std::string name) {
    const bool hasCapital = std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); });
    for (auto& c : name) c = static_cast<char>(hasCapital ? std::tolower(c) : std::toupper(c));
    return name;
}

struct GameFolder {
    testsupport::Sandbox sandbox;
    std::vector<std::string> hostFolders;   // [1..79]: the host folder of each table entry
    int expected = 0;

    GameFolder() {
        modMisc::FillFolderNames();
        hostFolders.resize(modMisc::FolderCount + 1);
        std::map<std::string, std::string> hostOf;   // table prefix -> host folder
        for (int i = 1; i <= modMisc::FolderCount; ++i) {
            const std::string& entry = modMisc::FolderNames[i];
            std::string prefix, host = sandbox.gameHost;
            for (std::size_t start = 0, cut; (cut = entry.find('\\', start)) != std::string::npos; start = cut + 1) {
                const std::string name = entry.substr(start, cut - start);
                prefix += name + "\\";
                auto [it, made] = hostOf.try_emplace(prefix, host + "/" + OtherCase(name));
                if (made) testsupport::MakeDirs(it->second);
                host = it->second;
            }
            hostFolders[i] = host;
        }
        for (int n = 0; n < TotalFiles; ++n) {
            std::ofstream(hostFolders[n % modMisc::FolderCount + 1] + "/file" + std::to_string(n) + ".odf") << n;
        }
        expected = TotalFiles + 1;   // and the game's executable in its root
        // An installed game was written long before it is counted.
        const timespec dayAgo[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
        for (const auto& [prefix, host] : hostOf) utimensat(AT_FDCWD, host.c_str(), dayAgo, 0);
        utimensat(AT_FDCWD, sandbox.gameHost.c_str(), dayAgo, 0);
    }
};

GameFolder& Game() {
    static GameFolder game;
    return game;
}

// Whether this process has counted through the tool already (its listing cache is warm).
bool countedHere = false;

long CountThroughPathModel() {
    countedHere = true;
    const std::string base = Game().sandbox.gameWin + "\\";
    long total = 0;
    for (int i = 1; i <= modMisc::FolderCount; ++i) total += modMisc::CountFiles(base + modMisc::FolderNames[i]);
    return total;
}

// The start-up's count: the known folders walked from the game folder, each read once.
long CountKnownFolders() {
    countedHere = true;
    long total = 0;
    modMisc::CountKnownFolders(Game().sandbox.gameWin, [&](int, std::int16_t count) { total += count; });
    return total;
}

// Plain files that are not hidden, as the count sees them.
long CountWithReaddir() {
    long total = 0;
    for (int i = 1; i <= modMisc::FolderCount; ++i) {
        const std::string& folder = Game().hostFolders[i];
        DIR* dir = opendir(folder.c_str());
        if (!dir) continue;
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            bool file = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN) {
                struct stat st {};
                file = lstat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
            }
            total += file;
        }
        closedir(dir);
    }
    return total;
}

template <long (*Count)()>
void BM_Count(benchmark::State& state) {
    if (Count() != Game().expected) {
        state.SkipWithError("wrong count");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Count());
    state.counters["files"] = static_cast<double>(Game().expected);
}

// One count in a forked child; the child reports its time and whether its count was right.
template <long (*Count)()>
void BM_FirstCount(benchmark::State& state) {
    Game();
    if (countedHere) {
        state.SkipWithError("the listing cache is warm already: run the first counts before the others");
        return;
    }
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            const auto start = std::chrono::steady_clock::now();
            const long counted = Count();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double report[2] = {seconds, counted == Game().expected ? 1.0 : 0.0};
            [[maybe_unused]] const auto written = ::write(pipeFds[1], report, sizeof report);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        double report[2] = {0, 0};
        const bool got = ::read(pipeFds[0], report, sizeof report) == static_cast<ssize_t>(sizeof report);
        ::close(pipeFds[0]);
        ::waitpid(child, nullptr, 0);
        if (!got || report[1] != 1.0) {
            state.SkipWithError("wrong count");
            return;
        }
        state.SetIterationTime(report[0]);
    }
}

BENCHMARK(BM_FirstCount<CountKnownFolders>)->Name("first/start-up walk/79 folders")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCount<CountThroughPathModel>)->Name("first/CountFiles of each path/79 folders")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCount<CountWithReaddir>)->Name("first/readdir/79 folders")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count<CountKnownFolders>)->Name("start-up walk/79 folders")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count<CountThroughPathModel>)->Name("CountFiles/79 folders")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count<CountWithReaddir>)->Name("readdir/79 folders")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
