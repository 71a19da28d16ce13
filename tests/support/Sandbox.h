#pragma once
// The sandbox on disk with the headless backend installed. (Starting the tool in it:
// support/ToolTest.h.)

#include "forms/Headless.h"
#include "support/PlatformSandbox.h"

namespace testsupport {

class Sandbox : public PlatformSandbox {
public:
    explicit Sandbox(bool withRegistry = true);
    ~Sandbox() override;

    forms::HeadlessBackend backend;

protected:
    void PlatformBuilt() override;
};

}  // namespace testsupport
