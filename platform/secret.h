#pragma once
// Storage for secrets (key pools, master secrets, passphrases and their hashes, derived
// keys) that is overwritten whenever it is given back: when the holder goes, grows, or
// hands its buffer to a temporary that goes. A plain std::string or std::vector frees its
// old buffer as it is, so every copy or reassignment of a secret would leave it behind
// in freed memory.
#include <cstddef>
#include <memory>
#include <openssl/crypto.h>
#include <string>
#include <string_view>
#include <vector>

namespace qve {

template <class T>
struct CleansingAllocator {
  using value_type = T;
  CleansingAllocator() noexcept = default;
  template <class U>
  CleansingAllocator(const CleansingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    OPENSSL_cleanse(p, n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const CleansingAllocator<U>&) const noexcept { return true; }
};

using SecretBytes = std::vector<unsigned char, CleansingAllocator<unsigned char>>;
// Byte text of a secret, one Windows-1252 character per byte like every store text.
// (A text of up to 15 bytes sits inside the object itself and is wiped with it by the
// holder's own wipe.)
using SecretText = std::basic_string<char, std::char_traits<char>, CleansingAllocator<char>>;

inline SecretText ToSecret(std::string_view text) { return SecretText(text.data(), text.size()); }
inline std::string_view View(const SecretText& text) { return {text.data(), text.size()}; }

// Comparisons with plain texts (found by argument-dependent lookup through the allocator).
inline bool operator==(const SecretText& a, const std::string& b) { return View(a) == std::string_view(b); }
inline bool operator==(const std::string& a, const SecretText& b) { return std::string_view(a) == View(b); }

}  // namespace qve
