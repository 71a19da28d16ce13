// What several benchmarks share: the system's own tools run beside the tool, and a fresh run
// of the tool with one mod selected.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "forms/Headless.h"
#include "library/Program.h"
#include "library/frmSelector.h"
#include "support/Sandbox.h"

namespace bench {

// Runs a program from an argument list and waits for it. Its input is /dev/null (so rm asks
// nothing) and its output goes to `out` ("" keeps the benchmark's own). Whether it exited 0.
inline bool RunProgram(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
    std::fflush(stdout);   // the child must not write out what the parent has not yet
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&actions);
    const bool ok = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) std::fprintf(stderr, "%s failed\n", argv[0]);
    return ok;
}

// A fresh run of the tool on the sandbox with `mod` selected; starting it is not timed.
inline library::FrmSelector& StartWithModSelected(testsupport::Sandbox& sb, const std::string& mod) {
    library::NewRun();
    forms::App().SetBackend(&sb.backend);
    library::Start();
    library::frmSelector().lstMods.SetText(mod);
    return library::frmSelector();
}

}  // namespace bench
