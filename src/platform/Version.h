#pragma once
// The program's version.

namespace plat {

struct Version {
    int major = 0, minor = 0, revision = 0;
};
Version ProgramVersion();

}  // namespace plat
