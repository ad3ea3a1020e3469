#pragma once
// The search's test whether a text occurs in a deciphered record: code by code, or
// without regard to case by the user's locale. Both texts are Windows-1252 bytes; the
// record holds binary values too, which are compared as the characters of their bytes.
#include <array>
#include <string>
#include <string_view>

class FindText {
 public:
  FindText(std::string_view text, bool caseSensitive);
  ~FindText();  // wipes the folded copy of the last record
  FindText(const FindText&) = delete;
  FindText& operator=(const FindText&) = delete;

  // True when the text occurs in the record (an empty text occurs everywhere).
  bool In(std::string_view record) const;

  // The character (byte) that a byte stands for when case does not matter: the locale's
  // lower case of the character where Windows-1252 has it, else the byte itself.
  static std::array<unsigned char, 256> LocaleFoldTable();

 private:
  bool caseSensitive_;
  std::string text_;
  std::array<unsigned char, 256> fold_{};
  mutable std::string scratch_;  // the record folded, reused from row to row
};
