// Arbitrary bytes as a backup archive. Reading must never crash, allocate beyond what
// the input can inflate to, or accept a broken archive: what is read must be exactly
// the stored size, and archiving it again under the stored path gives an archive that
// reads back to the same path and bytes.
#include <cstdint>
#include <string>

#include "shell/ZLib.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string archive(reinterpret_cast<const char*>(data), size);
  std::string path, bytes;
  const ZLib::ArchiveStatus status = ZLib::ReadArchive(archive, path, bytes);
  if (status != ZLib::ArchiveStatus::Ok) {
    Check(path.empty() && bytes.empty());
    return 0;
  }
  const uint32_t stored = static_cast<uint32_t>(static_cast<unsigned char>(archive[size - 4])) |
                          static_cast<uint32_t>(static_cast<unsigned char>(archive[size - 3])) << 8 |
                          static_cast<uint32_t>(static_cast<unsigned char>(archive[size - 2])) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(archive[size - 1])) << 24;
  Check(bytes.size() == stored && !path.empty() && path.size() <= ZLib::kMaxPathLength);
  std::string again;
  if (ZLib::BuildArchive(bytes, path, again) == ZLib::ArchiveStatus::Ok) {
    std::string path2, bytes2;
    Check(ZLib::ReadArchive(again, path2, bytes2) == ZLib::ArchiveStatus::Ok);
    Check(path2 == path && bytes2 == bytes);
  }
  return 0;
}
