// The page protocol's answers: a table of requests over a container built from input text.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/page_protocol.h"

namespace varnello::host {
namespace {

using embedded::brotli_decompress;
using embedded::EmbeddedFile;
using embedded::PageFiles;

// Compresses `plain` at default settings into a buffer sized by the encoder's worst-case bound
// plus 16 spare bytes, then shrinks it to the size the encoder reports. A failed compress is
// recorded as a test failure, but the buffer is still returned.
std::vector<unsigned char> brotli(std::string_view plain) {
  size_t size = BrotliEncoderMaxCompressedSize(plain.size()) + 16;
  std::vector<unsigned char> out(size);
  EXPECT_TRUE(BrotliEncoderCompress(
      BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_DEFAULT_MODE, plain.size(),
      reinterpret_cast<const uint8_t*>(plain.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A container over `plain` files (key -> text); keys in `corrupt` hold a stream that does not
// decompress.
class Container {
 public:
  // Keys arrive in the map's sorted order. The entries in files_ are built in a second pass, once
  // keys_ and bytes_ have stopped growing.
  Container(const std::map<std::string, std::string>& plain,
            std::vector<std::string> corrupt = {}) {
    for (const auto& [key, text] : plain) {
      keys_.push_back(key);
      bytes_.push_back(brotli(text));
      if (std::find(corrupt.begin(), corrupt.end(), key) != corrupt.end()) {
        // Halving a listed key's compressed stream cuts it short, so that key's text can never be
        // decompressed.
        bytes_.back().resize(bytes_.back().size() / 2);
      }
    }
    for (size_t i = 0; i < keys_.size(); ++i) files_.push_back({keys_[i], bytes_[i]});
  }
  // Builds a fresh PageFiles over the same entries on each call, always with the fixed second
  // argument "'sha256-test'".
  PageFiles files() const { return PageFiles(files_, "'sha256-test'"); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::vector<unsigned char>> bytes_;
  std::vector<EmbeddedFile> files_;
};

const std::string kStart = "<!doctype html><title>start</title>";
const std::string kScript = "console.log('script');";
const std::string kStyle = "body { color: red; }";
// Begins with the PNG file signature, so the /logo.dat row expects image/png even though the name
// ends in .dat.
const std::string kPng = "\x89PNG\r\n\x1A\n....";

// A function-local static, so the twelve compressed files are built once, on first use, and shared
// by every test that reads them.
const Container& page() {
  static const Container container(
      {
          {"/index.html", kStart},
          {"/assets/index-xsSjZmO0.js", kScript},
          {"/assets/index-DN6Lpe0E.css", kStyle},
          {"/docs.html", "docs page"},
          {"/guide/index.html", "guide index"},
          {"/broken.js", "never read"},
          {"/bad.html", "bad \xFF byte"},
          {"/raw.bin", "raw \xFF byte"},
          {"/logo.dat", kPng},
          {"/\xC3\xBC.css", "u umlaut"},
          {"/\xEF\xBF\xBD.css", "replacement"},
          {"/a b.js", "space"},
      },
      {"/broken.js"});
  return container;
}

struct Row {
  std::string address;
  std::string body;
  std::string type;
};

const std::string o = "varnello://localhost";

// Every row must answer 200. A path that is not found, or a stream that does not decompress, gets
// the start page's body with a type taken from the path: /missing.css gives kStart as text/css.
// ".." is not resolved, so /assets/x/../ misses. Upper-case names miss. Another scheme or host
// gets the start page as text/html. Bad percent escapes such as %FF or a cut %E2%82 select the
// file named by the replacement character.
const Row kRows[] = {
    {o + "/", kStart, "text/html"},
    {o, kStart, "text/html"},
    {o + "/index.html", kStart, "text/html"},
    {o + "/assets/index-xsSjZmO0.js", kScript, "text/javascript"},
    {o + "/assets/index-DN6Lpe0E.css", kStyle, "text/css"},
    {o + "/assets/index-xsSjZmO0.js?v=2#top", kScript, "text/javascript"},
    {o + "/assets/index-xsSjZmO0.js#top?v=2", kScript, "text/javascript"},
    {o + "/?page=time", kStart, "text/html"},
    {o + "/assets/", kStart, "text/html"},
    {o + "/missing.css", kStart, "text/css"},
    {o + "/ASSETS/INDEX-XSSJZMO0.JS", kStart, "text/javascript"},
    {o + "/assets/index-xsSjZmO0.js/", kScript, "text/javascript"},
    {o + "//assets/index-xsSjZmO0.js", kScript, "text/javascript"},
    {o + "/assets\\index-xsSjZmO0.js", kScript, "text/javascript"},
    {o + "/assets//./index-xsSjZmO0.js", kScript, "text/javascript"},
    {o + "/assets/x/../index-xsSjZmO0.js", kStart, "text/javascript"},
    {o + "/%61ssets/index-xsSjZmO0.js", kScript, "text/javascript"},
    {o + "/a%20b.js", "space", "text/javascript"},
    {o + "/%C3%BC.css", "u umlaut", "text/css"},
    {o + "/%FF.css", "replacement", "text/css"},
    {o + "/%E2%82.css", "replacement", "text/css"},
    {o + "/%", kStart, "text/html"},
    {o + "/docs", "docs page", "text/html"},
    {o + "/guide", "guide index", "text/html"},
    {o + "/guide/", "guide index", "text/html"},
    {o + "/broken.js", kStart, "text/javascript"},
    {o + "/bad.html", "bad \xEF\xBF\xBD byte", "text/html"},
    {o + "/raw.bin", "raw \xFF byte", "application/octet-stream"},
    {o + "/logo.dat", kPng, "image/png"},
    {o + "/unknown.dat", kStart, "text/html"},
    {o + "/picture.PNG", kStart, "image/png"},
    {"http://localhost/assets/index-xsSjZmO0.js", kStart, "text/html"},
    {"varnello://other/assets/index-xsSjZmO0.js", kStart, "text/html"},
};

// The headers are compared as an ordered vector, so their order and count must match exactly, not
// only their values.
void expect_headers(const platform::PageAnswer& answer, const std::string& type) {
  const std::vector<std::pair<std::string, std::string>> headers{
      {"Content-Type", type},
      {"Access-Control-Allow-Origin", "varnello://localhost"},
      {"Content-Security-Policy",
       "default-src 'none'; script-src 'self' 'unsafe-eval'; style-src 'self'; img-src 'self'; "
       "font-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; "
       "frame-ancestors 'none'"}};
  EXPECT_EQ(answer.headers, headers);
}

TEST(PageProtocol, AnswersEachRequestOfTheTable) {
  const PageFiles files = page().files();
  for (const Row& row : kRows) {
    // Names the failing address in any failure message from this loop iteration.
    SCOPED_TRACE(row.address);
    const platform::PageAnswer answer = answer_page_request(files, row.address);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, row.body);
    expect_headers(answer, row.type);
  }
}

// When no /index.html exists, the fallback itself fails. The answer is 500 with a plain-text body
// naming the path that was sought. The final check shows that an existing asset is still served.
TEST(PageProtocol, MissingStartPageAnswersStatus500) {
  const Container container({{"/assets/index-xsSjZmO0.js", kScript}});
  const struct {
    std::string address;
    std::string body;
  } rows[] = {
      {o + "/nothing.css", "asset not found: nothing.css"},
      {o + "/", "asset not found: index.html"},
      {o + "/a\\b", "asset not found: a\\b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    const platform::PageAnswer answer = answer_page_request(container.files(), row.address);
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.body, row.body);
    expect_headers(answer, "text/plain");
  }
  EXPECT_EQ(answer_page_request(container.files(), o + "/assets/index-xsSjZmO0.js").status, 200);
}

// A start page whose stream does not decompress counts as missing, so the fallback gives 500.
TEST(PageProtocol, CorruptStartPageAnswersStatus500) {
  const Container container({{"/index.html", kStart}}, {"/index.html"});
  EXPECT_EQ(answer_page_request(container.files(), o + "/").status, 500);
}

// Backslashes become slashes, empty and "." segments and a trailing slash are dropped, ".." is
// kept as written, and a leading "/" is added. An empty path therefore gives "/".
TEST(PageProtocol, LookupKeys) {
  const std::pair<std::string, std::string> rows[] = {
      {"index.html", "/index.html"}, {"a/b\\c", "/a/b/c"},  {"a//b/./c/", "/a/b/c"},
      {"a/../b", "/a/../b"},         {"./.././x", "/../x"}, {"", "/"},
  };
  for (const auto& [path, key] : rows) EXPECT_EQ(lookup_key(path), key) << path;
}

// get matches only the exact stored key, leading slash included. It gives nullopt for a corrupt
// stream rather than any part of the text.
TEST(PageFiles, UnknownKeysAndBrokenStreamsGiveNothing) {
  const PageFiles files = page().files();
  EXPECT_EQ(files.get("/index.html"), kStart);
  EXPECT_EQ(files.get("/missing"), std::nullopt);
  EXPECT_EQ(files.get("index.html"), std::nullopt);
  EXPECT_EQ(files.get("/broken.js"), std::nullopt);
}

TEST(PageFiles, DecompressesStreamsLongerThanOneBuffer) {
  std::string plain;
  // Appends multiples of 7919 with commas until the text passes 100 000 bytes, so the output is
  // longer than one buffer.
  for (int i = 0; plain.size() < 100000; ++i) plain += std::to_string(i * 7919) + ",";
  const std::vector<unsigned char> compressed = brotli(plain);
  EXPECT_EQ(brotli_decompress(compressed), plain);
  // Dropping the last compressed byte leaves the stream unfinished, which must give nullopt rather
  // than a partial result.
  EXPECT_EQ(brotli_decompress(std::span(compressed).first(compressed.size() - 1)), std::nullopt);
}

}  // namespace
}  // namespace varnello::host
