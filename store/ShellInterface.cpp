#include "store/ShellInterface.h"

namespace {
ShellInterface* g_shell = nullptr;
}  // namespace

ShellInterface::~ShellInterface() = default;

ShellInterface* Shell() { return g_shell; }
void SetShell(ShellInterface* shell) { g_shell = shell; }
