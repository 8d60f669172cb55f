// numericValue and toUint32 against the shared table of cases that Node's Number() also passes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/numeric.h"

namespace varnello {
namespace {

nlohmann::json cases() {
  std::ifstream file(NUMERIC_CASES_FILE);
  return nlohmann::json::parse(file);
}

// The table's notation for one expected result; nothing means "not a number".
std::optional<double> expected(const nlohmann::json& cell) {
  if (cell.is_null()) return std::nullopt;
  if (cell.is_number()) return cell.get<double>();
  const std::string text = cell.get<std::string>();
  if (text == "-0") return -0.0;
  const double infinity = std::numeric_limits<double>::infinity();
  return text == "Infinity" ? infinity : -infinity;
}

TEST(Numeric, ReadsLikeNumber) {
  const nlohmann::json table = cases();
  ASSERT_GT(table["number"].size(), 80u);
  for (const auto& row : table["number"]) {
    const std::string text = row[0].get<std::string>();
    const std::optional<double> want = expected(row[1]);
    const std::optional<double> got = numericValue(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << text;
    if (want) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*want)) << text;
    }
  }
}

TEST(Numeric, BitPatternLikeUnsignedShift) {
  const nlohmann::json table = cases();
  for (const auto& row : table["uint32"]) {
    const std::string text = row[0].get<std::string>();
    const std::optional<double> number = numericValue(text);
    EXPECT_EQ(number ? toUint32(*number) : 0u, row[1].get<std::uint32_t>()) << text;
  }
  EXPECT_EQ(toUint32(std::numeric_limits<double>::quiet_NaN()), 0u);
  EXPECT_EQ(toUint32(-0.5), 0u);
  EXPECT_EQ(toUint32(1.8446744073709552e19), 0u);
}

TEST(Numeric, LongInputsStayExact) {
  EXPECT_EQ(numericValue(std::string(100000, '0') + "1"), 1.0);
  EXPECT_EQ(numericValue("0x" + std::string(100000, '0') + "ff"), 255.0);
  EXPECT_EQ(numericValue("0x" + std::string(300, 'f')), std::numeric_limits<double>::infinity());
  EXPECT_FALSE(numericValue(std::string(100000, ' ') + "x"));
}

}  // namespace
}  // namespace varnello
