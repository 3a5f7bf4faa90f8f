#include "common/checksum.h"

#include <bit>
#include <cstring>

#include "common/little_endian.h"

namespace korvalin {
namespace {

constexpr uint64_t kPrime = 0x9FB21C651E98DF25u;

// A bijection of the lane for each word, so a lane that once differs stays different.
uint64_t Step(uint64_t lane, uint64_t word) { return std::rotl((lane ^ word) * kPrime, 29); }

}  // namespace

void Checksum::Update(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  length_ += size;
  // Four independent lanes keep the multiplier busy; one chain would wait on each product.
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  auto take = [&](const unsigned char* block) {
    a = Step(a, ReadU64(block));
    b = Step(b, ReadU64(block + 8));
    c = Step(c, ReadU64(block + 16));
    d = Step(d, ReadU64(block + 24));
  };
  for (; size >= kBlock; p += kBlock, size -= kBlock) take(p);
  if (size) {
    unsigned char tail[kBlock] = {};
    std::memcpy(tail, p, size);
    take(tail);
  }
  lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

uint64_t Checksum::Final() const {
  // Each step is a bijection of the running value, so a change in any one lane shows.
  uint64_t h = length_;
  for (uint64_t lane : lanes_) h = Step(h, lane);
  return h;
}

uint64_t ChecksumOf(const void* data, size_t size) {
  Checksum c;
  c.Update(data, size);
  return c.Final();
}

}  // namespace korvalin
