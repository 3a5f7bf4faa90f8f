#include "platform/file_system.h"

#include <algorithm>

namespace korvalin {
namespace {

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool Match(const char* n, const char* m) {
  if (!*m) return !*n;
  if (*m == '*') return Match(n, m + 1) || (*n && Match(n + 1, m));
  if (!*n) return false;
  if (*m != '?' && Upper(static_cast<unsigned char>(*m)) != Upper(static_cast<unsigned char>(*n))) return false;
  return Match(n + 1, m + 1);
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  // "*.*" is the Windows way of saying "everything", names without a dot included.
  if (mask == "*.*" || mask == "*") return true;
  return Match(name.c_str(), mask.c_str());
}

bool NtfsNameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char x, char y) { return Upper(static_cast<unsigned char>(x)) < Upper(static_cast<unsigned char>(y)); });
}

}  // namespace korvalin
