#pragma once
// Wipes secret texts when a scope ends, on every way out of it (errors included).
#include <initializer_list>
#include <string>
#include <vector>

#include "store/CRY.h"

class SecretGuard {
 public:
  SecretGuard(std::initializer_list<std::string*> texts) : texts_(texts) {}
  SecretGuard(std::initializer_list<CRY::SecretText*> secrets) : secrets_(secrets) {}
  ~SecretGuard() {
    for (std::string* t : texts_) CRY::WipeString(*t);
    for (CRY::SecretText* t : secrets_) CRY::WipeString(*t);
  }
  SecretGuard(const SecretGuard&) = delete;
  SecretGuard& operator=(const SecretGuard&) = delete;

 private:
  std::vector<std::string*> texts_;
  std::vector<CRY::SecretText*> secrets_;
};
