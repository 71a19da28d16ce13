#include "support/Sandbox.h"

namespace testsupport {

Sandbox::Sandbox(bool withRegistry) : PlatformSandbox(withRegistry) { forms::App().SetBackend(&backend); }

Sandbox::~Sandbox() {
    forms::App().Reset();
    forms::App().SetBackend(nullptr);
}

void Sandbox::PlatformBuilt() { forms::App().SetBackend(&backend); }

}  // namespace testsupport
