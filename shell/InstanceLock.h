#pragma once
// One running program per user: a lock file in the user's runtime folder, held until the
// process ends.
namespace InstanceLock {

// Takes the lock on the first call; true when another running program holds it.
bool AnotherInstanceRunning();

}  // namespace InstanceLock
