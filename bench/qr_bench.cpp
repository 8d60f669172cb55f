// The symbol that encodeQr makes, made by the C++ edition of the same library natively: one byte
// segment, level M, versions 1 to 40, the library's automatic mask choice, no boost, and every
// module read.
// Usage: qr_bench <text file>; prints {"size": <modules per side>, "encodeMs": <median>}.
#include <qrcodegen/qrcodegen.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<bool> encode(const std::vector<std::uint8_t>& bytes, int& size) {
  using qrcodegen::QrCode;
  const QrCode code = QrCode::encodeSegments({qrcodegen::QrSegment::makeBytes(bytes)},
                                             QrCode::Ecc::MEDIUM, 1, 40, -1, false);
  size = code.getSize();
  std::vector<bool> modules;
  modules.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) modules.push_back(code.getModule(x, y));
  }
  return modules;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  int size = 0;
  for (int i = 0; i < 20; ++i) encode(bytes, size);
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<bool> modules = encode(bytes, size);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (modules.empty()) return 1;
  }
  std::nth_element(times.begin(), times.begin() + 100, times.end());
  std::cout << "{\"size\": " << size << ", \"encodeMs\": " << times[100] << "}\n";
  return 0;
}
