/*
 * Turns an OpenRefusal into a std::error_code and that code back into text. make_error_code pairs
 * the enumerator's number with the one category object, and a later call to message() on the code
 * comes back to that category, which picks the wording by number. For example, SameAsInput travels
 * as value 1 and reads "is the same file as the input".
 */
#include "open_refusal.h"

#include <string>

namespace kestrova {
namespace {

class OpenRefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "kestrova-open"; }
  // The texts are lower-case fragments that don't name the file concerned, so whoever prints one
  // has to supply the name.
  std::string message(int value) const override {
    // Without a default label, a compiler that checks switches over enums can report an enumerator
    // added without a text.
    switch (static_cast<OpenRefusal>(value)) {
      case OpenRefusal::SameAsInput: return "is the same file as the input";
      case OpenRefusal::SameAsDataFile: return "is the data file of this run";
      case OpenRefusal::InUseByConversion: return "is in use by another conversion";
      case OpenRefusal::InUseByProgram: return "is in use by another program";
      case OpenRefusal::FolderNotWritable: return "its folder cannot be written to";
      case OpenRefusal::ProtectedFolder:
        return "belongs to another user in a folder where only the owner may replace a file";
      case OpenRefusal::MountPoint: return "is a mount point and cannot be replaced";
      case OpenRefusal::ForeignLink:
        return "its path leads through another user's symbolic link in a folder that everybody may write to, "
               "which is not followed";
      case OpenRefusal::IsSocket: return "is a socket, not a file";
      case OpenRefusal::FolderMoved: return "its folder was moved or renamed during the conversion";
      case OpenRefusal::FileMoved:
        return "it was moved, renamed or replaced during the conversion; the new content was not written";
      case OpenRefusal::HasOtherNames:
        return "it has other names (hard links), and writing over it in place would change them too";
      case OpenRefusal::SpaceNotClaimed:
        return "the file system cannot set space aside for the larger new content, so it is not written over";
      case OpenRefusal::SpaceNotShared:
        return "the file system copies on write and cannot give it the new content's space, so it is not written "
               "over";
      case OpenRefusal::AppendOnlyFolder:
        return "its folder keeps every name (append-only), and the file system cannot hold the new content "
               "without a name there";
      case OpenRefusal::FifoInTheWay: return "a FIFO is in the way";
      case OpenRefusal::FolderInTheWay: return "a folder is in the way";
      case OpenRefusal::LinkInTheWay: return "a symbolic link is in the way";
      case OpenRefusal::SocketInTheWay: return "a socket is in the way";
      case OpenRefusal::DeviceInTheWay: return "a device is in the way";
      case OpenRefusal::ForeignLockInTheWay: return "another user's lock file is in the way";
      case OpenRefusal::ForeignFileInTheWay: return "another user's file is in the way";
    }
    // Reached by a number that is no enumerator, such as 0, since the code carries a plain int.
    return "refused";
  }
};

}  // namespace

std::error_code make_error_code(OpenRefusal refusal) {
  // Error categories compare by address, so codes are equal only if they share this object. It is
  // static also because each returned code keeps a pointer to it.
  static const OpenRefusalCategory category;
  return {static_cast<int>(refusal), category};
}

}  // namespace kestrova
