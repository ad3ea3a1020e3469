#include "platform/process.h"

#include <QCoreApplication>
#include <cstdlib>

namespace qve {
namespace {

std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void EndProgramNow(int code) { std::exit(code); }

void EndProgram(int code) {
  if (Handler()) {
    Handler()(code);
    return;
  }
  EndProgramNow(code);
}

void SetEndProgramHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }

}  // namespace qve
