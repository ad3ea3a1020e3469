#include "shell/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace InstanceLock {

bool AnotherInstanceRunning() {
  static std::unique_ptr<QLockFile> lock;
  static bool held = false;
  if (!lock) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    lock = std::make_unique<QLockFile>(folder + "/Quorvane.lock");
    // A lock left by a program that no longer runs is taken over.
    held = lock->tryLock(0);
  }
  return !held;
}

}  // namespace InstanceLock
