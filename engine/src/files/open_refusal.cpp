#include "open_refusal.h"

#include <string>

namespace kestrova {
namespace {

class OpenRefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "kestrova-open"; }
  std::string message(int value) const override {
    switch (static_cast<OpenRefusal>(value)) {
      case OpenRefusal::SameAsInput: return "is the same file as the input";
      case OpenRefusal::InUseByConversion: return "is in use by another conversion";
      case OpenRefusal::InUseByProgram: return "is in use by another program";
      case OpenRefusal::FolderNotWritable: return "its folder cannot be written to";
      case OpenRefusal::ProtectedFolder:
        return "belongs to another user in a folder where only the owner may replace a file";
      case OpenRefusal::MountPoint: return "is a mount point and cannot be replaced";
      case OpenRefusal::ForeignLink:
        return "is another user's symbolic link in a folder that everybody may write to: it is not followed";
      case OpenRefusal::IsSocket: return "is a socket, not a file";
      case OpenRefusal::FolderMoved: return "its folder was moved or renamed during the conversion";
      case OpenRefusal::FifoInTheWay: return "a FIFO is in the way";
      case OpenRefusal::FolderInTheWay: return "a folder is in the way";
      case OpenRefusal::LinkInTheWay: return "a symbolic link is in the way";
      case OpenRefusal::SocketInTheWay: return "a socket is in the way";
      case OpenRefusal::DeviceInTheWay: return "a device is in the way";
      case OpenRefusal::ForeignLockInTheWay: return "another user's lock file is in the way";
    }
    return "refused";
  }
};

}  // namespace

std::error_code make_error_code(OpenRefusal refusal) {
  static const OpenRefusalCategory category;
  return {static_cast<int>(refusal), category};
}

}  // namespace kestrova
