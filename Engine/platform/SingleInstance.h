#pragma once
#include <string>

namespace ZEP::platform {

// Single-instance guard: a per-user lock file held with flock for the life of the process, and
// beside it a local datagram socket on which a second start asks the first to raise its window.

// Takes the lock named after `name`; false when another process already holds it.
bool AcquireInstanceLock(const std::string& name);
// Sends the "raise your window" request to the instance that holds the lock; does nothing
// when that instance has no listener yet.
void SendActivationRequest(const std::string& name);
// Binds the activation socket (once the first instance's window exists).
void StartActivationListener();
// True once per received request (any datagram); never blocks.
bool TakeActivationRequest();
// Gives the lock up and removes the activation socket (an orderly end, and tests).
void ReleaseInstanceLock();
// The per-user folder that holds the lock file and the socket: $XDG_RUNTIME_DIR when it is an
// absolute path to a folder, else "/tmp/<name in lower case>-<user id>". Empty when the fallback
// folder is not a private folder of the user (or cannot be made, when `create` is set).
std::string InstanceFolder(const std::string& name, bool create);

}  // namespace ZEP::platform
