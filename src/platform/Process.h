#pragma once
// Starting host programs: always from an argument list, never through a shell.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace plat::process {

// Starts a program in its own session, with no terminal streams, and does not wait for it.
// False when it could not be started (not found, not executable).
bool Spawn(const std::vector<std::string>& args, const std::string& workingFolder = {});

// Runs a program with `extraEnv` ("NAME=value") added to the environment and returns what it
// wrote to its standard output when it ended with status 0 in time; a program still running
// at the deadline is killed.
std::optional<std::string> Output(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                                  std::chrono::milliseconds timeout);

}  // namespace plat::process
