#include "airportdb/msfs/json_scan.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

namespace korvalin {

std::string JsonString::Decode() const {
  if (!escaped) return std::string(raw);
  // ScanJson has checked every escape, so the library's decoding cannot fail here; it
  // turns \u escapes, surrogate pairs among them, into UTF-8.
  return nlohmann::json::parse("\"" + std::string(raw) + "\"").get<std::string>();
}

std::string_view JsonString::View(std::string& scratch) const {
  if (!escaped) return raw;
  scratch = Decode();
  return scratch;
}

namespace {

enum class Token {
  End,  // the end of the text, or a NUL where a token would start
  Fault,
  OpenObject,
  CloseObject,
  OpenArray,
  CloseArray,
  Colon,
  Comma,
  Null,
  True,
  False,
  Number,
  String,
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int HexValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes that may follow the lead byte `c` of a UTF-8 sequence: how many, and the range
// of the first of them (the others are 0x80..0xBF). Overlong forms, surrogates and code
// points above U+10FFFF have no valid second byte. Zero for a byte that leads nothing.
struct Utf8Lead {
  int more = 0;
  unsigned char low = 0x80, high = 0xBF;
};

Utf8Lead LeadOf(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {1};
  if (c == 0xE0) return {2, 0xA0, 0xBF};
  if (c == 0xED) return {2, 0x80, 0x9F};
  if (c >= 0xE1 && c <= 0xEF) return {2};
  if (c == 0xF0) return {3, 0x90, 0xBF};
  if (c >= 0xF1 && c <= 0xF3) return {3};
  if (c == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text)
      : at_(reinterpret_cast<const unsigned char*>(text.data())), end_(at_ + text.size()) {}

  // Passes over a leading byte-order mark; false for a broken one.
  bool SkipByteOrderMark() {
    if (at_ == end_ || *at_ != 0xEF) return true;
    if (end_ - at_ < 3 || at_[1] != 0xBB || at_[2] != 0xBF) return false;
    at_ += 3;
    return true;
  }

  Token Next() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    if (at_ == end_ || *at_ == '\0') return Token::End;
    switch (*at_++) {
      case '{': return Token::OpenObject;
      case '}': return Token::CloseObject;
      case '[': return Token::OpenArray;
      case ']': return Token::CloseArray;
      case ':': return Token::Colon;
      case ',': return Token::Comma;
      case 'n': return Literal("ull", Token::Null);
      case 't': return Literal("rue", Token::True);
      case 'f': return Literal("alse", Token::False);
      case '"': return String();
      default: --at_; return Number();
    }
  }

  // The string of the last Token::String.
  const JsonString& Text() const { return text_; }

 private:
  Token Literal(std::string_view rest, Token token) {
    for (const char c : rest)
      if (at_ == end_ || *at_++ != static_cast<unsigned char>(c)) return Token::Fault;
    return token;
  }

  Token String() {
    const unsigned char* start = at_;
    bool escaped = false;
    for (;;) {
      // Most of a file is plain ASCII: one comparison a byte until something else.
      while (at_ != end_ && *at_ >= 0x20 && *at_ < 0x80 && *at_ != '"' && *at_ != '\\') ++at_;
      if (at_ == end_) return Token::Fault;
      const unsigned char c = *at_;
      if (c == '"') break;
      if (c < 0x20) return Token::Fault;  // a control character must be escaped
      if (c == '\\') {
        escaped = true;
        if (!Escape()) return Token::Fault;
      } else if (!Utf8Sequence()) {
        return Token::Fault;
      }
    }
    text_ = {std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(at_ - start)), escaped};
    ++at_;
    return Token::String;
  }

  bool Utf8Sequence() {
    const Utf8Lead lead = LeadOf(*at_++);
    if (lead.more == 0 || end_ - at_ < lead.more || *at_ < lead.low || *at_ > lead.high) return false;
    for (int i = 1; i < lead.more; ++i)
      if (at_[i] < 0x80 || at_[i] > 0xBF) return false;
    at_ += lead.more;
    return true;
  }

  // At a backslash: one escape, or a surrogate pair of two.
  bool Escape() {
    ++at_;
    if (at_ == end_) return false;
    const unsigned char c = *at_++;
    if (c != 'u') return std::string_view("\"\\/bfnrt").find(static_cast<char>(c)) != std::string_view::npos;
    const int unit = CodeUnit();
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low surrogate needs a high one before it
    if (unit < 0xD800 || unit > 0xDBFF) return unit >= 0;
    if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
    at_ += 2;
    const int low = CodeUnit();
    return low >= 0xDC00 && low <= 0xDFFF;
  }

  // The four hex digits of a \u escape; -1 when they are not.
  int CodeUnit() {
    if (end_ - at_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(*at_++);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    return unit;
  }

  Token Number() {
    const unsigned char* start = at_;
    if (at_ != end_ && *at_ == '-') ++at_;
    if (at_ == end_ || !IsDigit(*at_)) return Token::Fault;
    if (*at_++ != '0') SkipDigits();
    bool exponent = false;
    if (at_ != end_ && *at_ == '.') {
      ++at_;
      if (!Digits()) return Token::Fault;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      exponent = true;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!Digits()) return Token::Fault;
    }
    // nlohmann_json refuses a number that overflows a double. Without an exponent, only one
    // of more than 300 digits can.
    const auto length = static_cast<size_t>(at_ - start);
    if (exponent || length > 300) {
      const std::string number(reinterpret_cast<const char*>(start), length);
      if (!std::isfinite(std::strtod(number.c_str(), nullptr))) return Token::Fault;
    }
    return Token::Number;
  }

  bool Digits() {
    if (at_ == end_ || !IsDigit(*at_)) return false;
    SkipDigits();
    return true;
  }
  void SkipDigits() {
    while (at_ != end_ && IsDigit(*at_)) ++at_;
  }

  const unsigned char* at_;
  const unsigned char* end_;
  JsonString text_;
};

// Walks the tokens with a stack of open containers instead of recursion, so that a text of
// nothing but brackets needs a byte per level, not a stack frame.
class Scanner {
 public:
  Scanner(std::string_view text, JsonEvents& events) : tokens_(text), events_(events) {}

  bool Run() {
    if (!tokens_.SkipByteOrderMark()) return false;
    Token token = tokens_.Next();
    for (;;) {
      if (!ReadValue(token)) return false;
      // After a value: the text ends, the container goes on, or it closes.
      for (;;) {
        token = tokens_.Next();
        if (open_.empty()) return token == Token::End;
        const bool object = open_.back();
        if (token == (object ? Token::CloseObject : Token::CloseArray)) {
          Close();
          continue;
        }
        if (token != Token::Comma) return false;
        token = tokens_.Next();
        if (object && !ReadKey(token, token)) return false;
        break;
      }
    }
  }

 private:
  int Level() const { return static_cast<int>(open_.size()); }

  // A value starting with `token`; a container is opened, and where it is empty, closed.
  bool ReadValue(Token& token) {
    for (;;) {
      switch (token) {
        case Token::Null: return Scalar(JsonKind::Null);
        case Token::True:
        case Token::False: return Scalar(JsonKind::Boolean);
        case Token::Number: return Scalar(JsonKind::Number);
        case Token::String: events_.Value(Level(), JsonKind::String, tokens_.Text()); return true;
        case Token::OpenObject:
        case Token::OpenArray: break;
        default: return false;
      }
      const bool object = token == Token::OpenObject;
      events_.Value(Level(), object ? JsonKind::Object : JsonKind::Array, {});
      open_.push_back(object);
      token = tokens_.Next();
      if (token == (object ? Token::CloseObject : Token::CloseArray)) {
        Close();
        return true;
      }
      if (object && !ReadKey(token, token)) return false;
    }
  }

  bool Scalar(JsonKind kind) {
    events_.Value(Level(), kind, {});
    return true;
  }

  // A member's key and its colon; `next` is then the value's first token.
  bool ReadKey(Token token, Token& next) {
    if (token != Token::String) return false;
    events_.Key(Level(), tokens_.Text());
    if (tokens_.Next() != Token::Colon) return false;
    next = tokens_.Next();
    return true;
  }

  void Close() {
    open_.pop_back();
    events_.End(Level());
  }

  Tokenizer tokens_;
  JsonEvents& events_;
  std::vector<bool> open_;  // true for an object
};

}  // namespace

bool ScanJson(std::string_view text, JsonEvents& events) { return Scanner(text, events).Run(); }

}  // namespace korvalin
