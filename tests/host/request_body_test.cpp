// A request's body read under the byte budget: whole, refused once it is larger than one hold
// may take, refused when it cannot be read or the window has closed, and holding only its own
// room once read.
#include "host/request_body.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "tests/support/hang_bound.h"

namespace varnello::host {
namespace {

// A body handed out in pieces of at most `piece` bytes; nothing from the read numbered
// `failAt` on.
struct Source {
  std::string bytes;
  std::size_t piece = 4096;
  int failAt = -1;
  std::size_t taken = 0;
  int reads = 0;

  platform::ReadPiece reader() {
    return [this](char* into, std::size_t size) -> std::optional<std::size_t> {
      if (reads++ == failAt) return std::nullopt;
      const std::size_t n = std::min({size, piece, bytes.size() - taken});
      bytes.copy(into, n, taken);
      taken += n;
      return n;
    };
  }
};

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i % 251);
  return bytes;
}

// Whether `bytes` more fit in the budget now, or within the deadline: taken in holds of at most
// one hold's most, all held until the last is taken.
bool fits(const ByteBudget& budget, std::uint64_t bytes) {
  auto taken = std::async(std::launch::async, [&] {
    std::vector<ByteBudget::Hold> holds;
    for (std::uint64_t left = bytes; left > 0;) {
      const std::uint64_t part = std::min(left, budget.most());
      Checked<ByteBudget::Hold> hold = budget.hold(part);
      if (!hold) return false;
      holds.push_back(std::move(*hold));
      left -= part;
    }
    return true;
  });
  return taken.wait_for(varnello::tests::kHangBound) == std::future_status::ready && taken.get();
}

TEST(RequestBody, IsReadWholeAndHoldsItsOwnRoomOnly) {
  const ByteBudget budget(2u << 20, 1u << 20);
  for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{65535}, std::size_t{65536},
                           std::size_t{300000}, std::size_t{1} << 20}) {
    Source source{pattern(size)};
    Checked<platform::Body> body = read_request_body(budget, source.reader());
    ASSERT_TRUE(body) << size;
    EXPECT_EQ(body->bytes, source.bytes) << size;
    EXPECT_TRUE(fits(budget, (2u << 20) - size)) << size;
    body->held.reset();
    EXPECT_TRUE(fits(budget, 2u << 20)) << size;
  }
}

TEST(RequestBody, LargerThanOneHoldIsRefusedOnceOneByteMoreIsRead) {
  const ByteBudget budget(2u << 20, 1u << 20);
  Source source{pattern(3u << 20)};
  Checked<platform::Body> body = read_request_body(budget, source.reader());
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error(), "the request's body is more than 1 MiB");
  EXPECT_EQ(source.taken, (1u << 20) + 1);
  EXPECT_TRUE(fits(budget, 2u << 20));
}

TEST(RequestBody, RefusedWhenItCannotBeReadOrTheWindowHasClosed) {
  const ByteBudget budget(2u << 20, 1u << 20);
  for (int failAt : {0, 20}) {
    Source source{pattern(200000), 4096, failAt};
    Checked<platform::Body> body = read_request_body(budget, source.reader());
    ASSERT_FALSE(body) << failAt;
    EXPECT_EQ(body.error(), "the request's body could not be read") << failAt;
  }
  EXPECT_TRUE(fits(budget, 2u << 20));
  budget.close();
  Source source{pattern(10)};
  Checked<platform::Body> body = read_request_body(budget, source.reader());
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error(), "the window has closed");
}

}  // namespace
}  // namespace varnello::host
