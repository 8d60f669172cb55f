/*
 * Finds an embedded file by key with a binary search over the key-sorted table, then inflates its
 * Brotli stream into a new string through a fixed 4096-byte buffer.
 */
#include "embedded/page_files.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace varnello::embedded {

std::optional<std::string> PageFiles::get(std::string_view key) const {
  // lower_bound is only correct because files_ is sorted by key; it lands on the first key not
  // less than the one sought, so an absent key gives either the end or a different key.
  auto found =
      std::lower_bound(files_.begin(), files_.end(), key,
                       [](const EmbeddedFile& file, std::string_view k) { return file.key < k; });
  if (found == files_.end() || found->key != key) return std::nullopt;
  return brotli_decompress(found->compressed);
}

std::optional<std::string> brotli_decompress(std::span<const unsigned char> compressed) {
  // The unique_ptr destroys the decoder on every return path; a failed creation yields nothing.
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::string plain;
  plain.reserve(compressed.size());
  std::array<unsigned char, 4096> buffer;
  const uint8_t* in = compressed.data();
  size_t inLeft = compressed.size();
  for (;;) {
    uint8_t* out = buffer.data();
    size_t outLeft = buffer.size();
    BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &inLeft, &in, &outLeft, &out, nullptr);
    plain.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - outLeft);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) return plain;
    // All input is handed over at once, so needing more input means a truncated stream and yields
    // nothing, as does a decoding error.
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

}  // namespace varnello::embedded
