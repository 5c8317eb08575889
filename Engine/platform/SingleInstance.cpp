#include "platform/SingleInstance.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "ZEP/Diagnostics.h"

namespace ZEP::platform {

namespace {
// What this process holds. A forked child inherits the descriptors but not the ownership, so
// everything is tied to the process that took it.
struct InstanceState {
  pid_t Owner = -1;
  std::string Name;
  std::string Folder;
  int LockFd = -1;
  int SocketFd = -1;
  std::string SocketPath;
};
InstanceState g_State;

bool OwnedHere() { return g_State.Owner == getpid(); }

// Drops descriptors inherited from a parent without touching the parent's files.
void ForgetInheritedState() {
  if (g_State.Owner == -1 || OwnedHere()) return;
  if (g_State.LockFd >= 0) close(g_State.LockFd);
  if (g_State.SocketFd >= 0) close(g_State.SocketFd);
  g_State = InstanceState();
}

bool FillSocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string SocketPathFor(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".sock";
}
}  // namespace

std::string InstanceFolder(const std::string& name, bool create) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info{};
  if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
    return runtime;

  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string folder = "/tmp/" + lower + "-" + std::to_string(getuid());
  if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    PrintError("Cannot create the instance folder %s: %s", folder.c_str(), std::strerror(errno));
    return std::string();
  }
  // The temporary folder is shared by every user: only a real folder of ours that nobody else
  // can enter or write is trusted.
  if (lstat(folder.c_str(), &info) != 0) return std::string();
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    PrintError("The instance folder %s is not a private folder of this user", folder.c_str());
    return std::string();
  }
  return folder;
}

bool AcquireInstanceLock(const std::string& name) {
  ForgetInheritedState();
  if (OwnedHere() && g_State.LockFd >= 0) {
    if (g_State.Name == name) return true;
    ReleaseInstanceLock();
  }

  std::string folder = InstanceFolder(name, true);
  // Without a trustworthy folder there is no guard: this process runs as the first instance.
  if (folder.empty()) return true;

  std::string lockPath = folder + "/" + name + ".lock";
  int fd = open(lockPath.c_str(), O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_RDWR, 0600);
  if (fd < 0) {
    PrintError("Cannot open the instance lock %s: %s", lockPath.c_str(), std::strerror(errno));
    return true;
  }
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    PrintError("The instance lock %s is not a regular file", lockPath.c_str());
    close(fd);
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return false;
    PrintError("Cannot lock %s: %s", lockPath.c_str(), std::strerror(error));
    return true;
  }
  // The descriptor stays open for the life of the process; the kernel drops the lock when the
  // process ends, however it ends.
  g_State.Owner = getpid();
  g_State.Name = name;
  g_State.Folder = folder;
  g_State.LockFd = fd;
  return true;
}

void StartActivationListener() {
  ForgetInheritedState();
  if (!OwnedHere() || g_State.LockFd < 0 || g_State.SocketFd >= 0) return;
  std::string path = SocketPathFor(g_State.Folder, g_State.Name);
  sockaddr_un address;
  if (!FillSocketAddress(path, address)) {
    PrintError("The activation socket path %s is too long", path.c_str());
    return;
  }
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // A socket file left by an instance that died is stale: only the lock holder gets here.
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    PrintError("Cannot listen on %s: %s", path.c_str(), std::strerror(errno));
    close(fd);
    return;
  }
  g_State.SocketFd = fd;
  g_State.SocketPath = path;
}

bool TakeActivationRequest() {
  if (!OwnedHere() || g_State.SocketFd < 0) return false;
  bool any = false;
  char buffer[64];
  // Every datagram means the same thing, so what arrived is drained and never looked at. The
  // drain is bounded so that a flood cannot hold up the frame loop; the rest waits a turn.
  for (int count = 0; count < 256; ++count) {
    ssize_t received = recv(g_State.SocketFd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (received < 0) {
      if (errno == EINTR) continue;
      break;
    }
    any = true;
  }
  return any;
}

void SendActivationRequest(const std::string& name) {
  std::string folder = InstanceFolder(name, false);
  if (folder.empty()) return;
  sockaddr_un address;
  if (!FillSocketAddress(SocketPathFor(folder, name), address)) return;
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // No socket yet (the first instance has no window): nothing is sent, nothing is said.
  const char request = 1;
  sendto(fd, &request, 1, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(fd);
}

void ReleaseInstanceLock() {
  ForgetInheritedState();
  if (!OwnedHere()) return;
  if (g_State.SocketFd >= 0) {
    close(g_State.SocketFd);
    unlink(g_State.SocketPath.c_str());
  }
  if (g_State.LockFd >= 0) close(g_State.LockFd);
  g_State = InstanceState();
}

}  // namespace ZEP::platform
