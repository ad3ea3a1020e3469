#pragma once
// The backup archive: the whole database file compressed with zlib's compress, followed
// by a trailer of the file's path (one Windows-1252 byte per character), the path's
// length in one byte, the marker 0x03 and the file's length as 4 bytes little-endian.
// The archive has no header; a reader finds the trailer from the end.
#include <cstdint>
#include <string>

namespace ZLib {

inline constexpr unsigned char kMarker = 0x03;
inline constexpr size_t kMaxPathLength = 255;

// Replaces bytes by its zlib-compressed form; the zlib status (0 = Z_OK). On failure
// bytes is unchanged.
int CompressBytes(std::string& bytes);
// Replaces bytes by the data it inflates to, given the stored size; the zlib status.
// Anything but exactly size bytes from one complete stream counts as Z_DATA_ERROR.
int UncompressBytes(std::string& bytes, int32_t size);

// --- the format in memory ---

enum class ArchiveStatus { Ok, ZeroLength, AlreadyCompressed, NotRecognised, CompressFailed, PathTooLong };

// The archive of data recorded as coming from path (Windows-1252 bytes, 1 to 255 of
// them). An empty source, a path of no or too many bytes, a source that is itself an
// archive (a sound trailer behind a zlib header and no SQLite header) or a zlib failure
// gives that status and leaves archive empty.
ArchiveStatus BuildArchive(const std::string& data, const std::string& path, std::string& archive);

// Reads an archive: the stored path and the unpacked data. The trailer is checked
// before it is used (marker, a path length within the file, a size above 0 that the
// compressed bytes can hold) and the stream must inflate to exactly the stored size;
// otherwise NotRecognised (ZeroLength for an empty file) and nothing is filled in.
ArchiveStatus ReadArchive(const std::string& archive, std::string& path, std::string& data);

// True when bytes start with the header of an SQLite database file.
bool LooksLikeDatabase(const std::string& bytes);

// --- files ---

// Paths are UTF-8 (platform/paths.h); only the trailer holds code-page bytes.
// compress True: writes the archive of the file source to target through a temporary
// file beside it, renamed into place when complete; the archive's length, or 0. Message
// 133 for an empty source, 130 for a source that is an archive; other failures (an
// unreadable source, a failed write, a path that cannot be stored) give 0 without a
// message, and the caller reports them; an existing target stays as it was.
// compress False: unpacks the archive source (message 133 for an empty one, 131 for
// one that is broken, nothing written then) and hands back in target the unpacked
// file's path; the stored size, or 0.
int32_t CompressFile(bool compress, const std::string& source, std::string& target);

// The unpack of CompressFile(False) with the database file it stands for: where the
// archive came from (databasePath, the ".qve" file the restore replaces) and the
// unpacked file (unpackedPath, BackupFiles::Sibling of it with "qvr"). The file name
// is the stored path's last component (never a folder or ".."). The folder is the stored
// one when that is the folder of currentDbPath and no database file of that name is
// there; when one is there, the user confirms or changes the folder in the backup
// dialog's restore mode; a stored folder that is not the current file's is never used
// on its own: the dialog opens at the current file's folder.
struct Unpacked {
  int32_t size = 0;  // 0 on failure
  std::string databasePath;
  std::string unpackedPath;
};
Unpacked UnpackArchive(const std::string& source, const std::string& currentDbPath);

}  // namespace ZLib
