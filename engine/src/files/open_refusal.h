// Why a file of a run was refused although the system would have opened it: an
// error code of its own category, beside the system's errors.
#pragma once

#include <system_error>

namespace kestrova {

// Why a file was refused although the system would have opened it.
enum class OpenRefusal {
  SameAsInput = 1,    // the output is the input file (same path, link or hard link)
  SameAsDataFile,     // the plan is the run's data file (by any name, or a link that leads to it)
  InUseByConversion,  // another run is writing the same data file
  InUseByProgram,     // another program holds the file open or locked
  FolderNotWritable,  // the data file's folder does not take the new file
  ProtectedFolder,    // another user's file in a sticky folder: only its owner may replace it
  MountPoint,         // a file mounted over a name cannot be replaced by a rename
  ForeignLink,        // another user's symbolic link in a sticky folder: not followed
  IsSocket,           // a socket has a name but no content
  FolderMoved,        // the data file's folder was moved during the run (where the system cannot follow it)
  FileMoved,          // the data file being written over took another name, or another file its name
  HasOtherNames,      // writing over the data file in place would change its other names (hard links) too
  SpaceNotClaimed,    // the file system cannot set space aside for writing over the data file in place
  SpaceNotShared,     // a file system that copies on write cannot give the data file the new content's blocks
  AppendOnlyFolder,   // a folder that keeps every name, on a file system without unnamed files
  // Something that is not a plain file holds the name of a run's lock or
  // temporary file; the run names that file (see OutputFile::Open).
  FifoInTheWay,
  FolderInTheWay,
  LinkInTheWay,
  SocketInTheWay,
  DeviceInTheWay,
  ForeignLockInTheWay,  // another user's lock file, which this user cannot take over
  ForeignFileInTheWay,  // another user's file at the temporary name, which this user cannot remove
};
std::error_code make_error_code(OpenRefusal refusal);

}  // namespace kestrova

template <>
struct std::is_error_code_enum<kestrova::OpenRefusal> : std::true_type {};
