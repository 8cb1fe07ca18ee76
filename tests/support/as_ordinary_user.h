#pragma once
// Root passes every permission check, so a read-only folder refuses nobody
// who runs the tests as root. For the object's life this thread's file calls
// are checked as an ordinary user's (its file-system user becomes "nobody",
// which also drops root's right to override the permission bits); for any
// other user it changes nothing. Only the calling thread is affected, so the
// code under test must make its file calls there.
#include <sys/fsuid.h>
#include <unistd.h>

namespace zub::test {

class AsOrdinaryUser {
 public:
  static constexpr uid_t nobody = 65534;

  AsOrdinaryUser() {
    if (::geteuid() == 0) ::setfsuid(nobody);
  }
  ~AsOrdinaryUser() {
    if (::geteuid() == 0) ::setfsuid(0);
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
};

}  // namespace zub::test
