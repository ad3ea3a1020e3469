#pragma once
// The memo window's Palm import is done by the importers, which build on the memos: the
// program installs the import here at start-up and the window calls it. The import gets
// the window's reload, to run after a successful import.
#include <functional>

namespace Notes {

using PalmMemoImport = std::function<void(const std::function<void()>& reloadWindow)>;

void SetPalmMemoImport(PalmMemoImport import);
// The installed import; empty while none is installed.
const PalmMemoImport& PalmMemoImporter();

}  // namespace Notes
