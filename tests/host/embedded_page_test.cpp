// The container packed at build time from the fixture page directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "embedded/page_files.h"

namespace varnello::host {
namespace {

using embedded::embedded_page_files;
using embedded::EmbeddedFile;
using embedded::PageFiles;

std::string read_fixture(const std::string& relative) {
  std::ifstream in(std::filesystem::path(VARNELLO_FIXTURE_PAGE) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedPage, HoldsEveryFileByAbsolutePath) {
  const PageFiles files = embedded_page_files();
  std::vector<std::string_view> keys;
  for (const EmbeddedFile& file : files.files()) keys.push_back(file.key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"/assets/index-Fx7pg01a.css",
                                                 "/assets/index-Fx7pg01a.js", "/index.html"}));
  for (std::string_view key : keys) {
    SCOPED_TRACE(key);
    const std::string plain = read_fixture(std::string(key.substr(1)));
    EXPECT_EQ(files.get(key), plain);
    const auto stored = std::find_if(files.files().begin(), files.files().end(),
                                     [&](const EmbeddedFile& f) { return f.key == key; });
    EXPECT_LT(stored->compressed.size(), plain.size());
  }
}

TEST(EmbeddedPage, RecordsTheScriptHash) {
  const std::string_view hash = embedded_page_files().scriptHash();
  EXPECT_EQ(hash, "'sha256-5TDM5J6DMpx6zTHxI/Ar8Z0Vvsg4TMLjVhWQ41IfJcw='");
  EXPECT_EQ(hash.size(), 53u);
}

}  // namespace
}  // namespace varnello::host
