#include "notes/ImportHooks.h"

namespace Notes {

namespace {
PalmMemoImport& Installed() {
  static PalmMemoImport import;
  return import;
}
}  // namespace

void SetPalmMemoImport(PalmMemoImport import) { Installed() = std::move(import); }

const PalmMemoImport& PalmMemoImporter() { return Installed(); }

}  // namespace Notes
