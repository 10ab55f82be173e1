/*
 * Allocates the slot array at its full size and afterwards changes only how much of its front is
 * in use, by moving mask_. Doubling and rebuilding both go through resize, which empties the used
 * part and places the nodes again from the hashes in their records. Slots beyond the mask stay
 * zero, so growing needs no clearing of its own. The chain analysis stands apart: it hashes node
 * contents afresh and does not read the slots.
 */
#include "modelchecker/core/idd/unique_table.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zevrin::idd {

namespace {
constexpr std::uint32_t kMinSlots = 1u << 10;
}  // namespace

// The index gets the smallest width, at least 1 bit, that holds every value below maxIndex, and
// the tag gets the rest: maxIndex 1000 gives 10 index bits, 22 tag bits and 2048 slots, of which
// 1024 are in use at first. Nothing is cleared here, so the pages have to come zeroed.
bool UniqueTable::allocate(std::uint32_t maxIndex, std::uint32_t bits) {
  bits_ = bits;
  indexBits_ = 1;
  while (indexBits_ < 32 && (std::uint64_t(1) << indexBits_) < maxIndex) ++indexBits_;
  indexMask_ = indexBits_ >= 32 ? ~0u : (1u << indexBits_) - 1u;
  tagBits_ = 32 - indexBits_;
  capacity_ = kMinSlots;
  while (capacity_ < 2 * std::uint64_t(maxIndex)) capacity_ *= 2;
  if (!pages_.allocate(capacity_ * sizeof(std::uint32_t), false)) return false;
  slots_ = static_cast<std::uint32_t*>(pages_.data());
  mask_ = kMinSlots - 1;
  count_ = 0;
  return true;
}

void UniqueTable::release() {
  pages_.release();
  slots_ = nullptr;
  capacity_ = 0;
  mask_ = count_ = 0;
}

void UniqueTable::clear() {
  std::memset(slots_, 0, (std::size_t(mask_) + 1) * sizeof(std::uint32_t));
  count_ = 0;
}

void UniqueTable::resize(const NodeTable& nodes, std::uint32_t slots) {
  // Must run before mask_ changes, since it covers the slots of the old mask; otherwise shrinking
  // would leave entries past the new end for a later growth to meet.
  clear();
  mask_ = slots - 1;
  pages_.inUse(std::size_t(slots) * sizeof(std::uint32_t));
  // Records are read one after the other (the keys are kept there); the
  // slots of the next few nodes load while one is placed.
  constexpr std::uint32_t kAhead = 64;
  std::uint32_t ahead[kAhead][2];
  std::uint32_t n = 0;
  for (std::uint32_t i = 2, high = nodes.highWater(); i < high; ++i)
    if (nodes.childNr(i) != 0 && !nodes.hidden(i)) {
      const std::uint32_t h = nodes.keyHash(i);
      __builtin_prefetch(&slots_[home(h)], 1);
      // A ring of the last 64 nodes: from the 65th on, the entry about to be overwritten is placed
      // first. With 100 nodes the loop places entries 0 to 35 and the tail below places 36 to 99.
      std::uint32_t* a = ahead[n++ % kAhead];
      if (n > kAhead) place(a[0], a[1]);
      a[0] = i;
      a[1] = h;
    }
  for (std::uint32_t k = n > kAhead ? n - kAhead : 0; k < n; ++k) place(ahead[k % kAhead][0], ahead[k % kAhead][1]);
  count_ = n;
}

void UniqueTable::rebuild(const NodeTable& nodes, std::uint32_t used, std::uint32_t room) {
  // Room for what is awaited, but at most for twice the nodes kept.
  const std::uint64_t want = std::max<std::uint64_t>(used, std::min<std::uint64_t>(room, 2 * std::uint64_t(used)));
  // Half as many slots again as nodes wanted keeps the load under the three quarters at which put
  // doubles. Used 1000 and room 5000 want 2000 nodes, hence 4096 slots.
  std::uint64_t slots = kMinSlots;
  while (slots < want + want / 2 && slots < capacity_) slots *= 2;
  resize(nodes, static_cast<std::uint32_t>(slots));
}

void UniqueTable::analyse(const NodeTable& nodes, std::ostream& os) const {
  const std::uint64_t buckets = std::uint64_t(1) << bits_;
  const std::uint32_t fullMask = static_cast<std::uint32_t>(buckets - 1);
  const std::uint32_t s1 = bits_ / 2, s2 = bits_ / 4, s4 = bits_ / 16, s5 = bits_ / 32;
  std::vector<std::uint8_t> len(buckets, 0);
  for (std::uint32_t i = 2, high = nodes.highWater(); i < high; ++i) {
    const std::uint32_t n = nodes.childNr(i);
    if (n == 0) continue;
    const std::uint32_t* c = nodes.children(i);
    const std::uint32_t x = c[0] ^ 0x55555555u, y = c[1];
    std::uint32_t h = nodes.level(i) + (x << s1) + (x >> s1) + (y << s2) + (y >> s2);
    if (n > 2) {
      const std::uint32_t nb = n - 1, z = nodes.bounds(i)[n - 2];
      h += (nb << s5) + (nb >> s5) + (z << s4) + (z >> s4);
    }
    // Lengths stop at 10, the class printed as ">= 10", so a byte per head cannot overflow.
    std::uint8_t& l = len[h & fullMask];
    if (l < 10) ++l;
  }
  std::uint64_t byLength[11] = {};
  for (std::uint8_t l : len) ++byLength[l];
  os << "uniqueHash elements/entry size/size: " << buckets << " " << 4 << " " << (buckets >> 18) << "MB\n";
  for (unsigned l = 0; l < 10; ++l) os << l << " " << byLength[l] << "\n";
  os << ">= " << 10 << " " << byLength[10] << "\n";
}

}  // namespace zevrin::idd
