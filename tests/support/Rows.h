#pragma once
// The rows of a list, to compare with the rows a test expects.

#include <string>
#include <vector>

#include "forms/Forms.h"

namespace testsupport {

inline std::vector<std::string> Rows(const forms::ListControl& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

}  // namespace testsupport
