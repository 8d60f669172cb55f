// The Windows resources as the resource compiler stored them: icon group, manifest, version.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian 16-bit read: bytes 0x34 0x12 give 0x1234. The caller must keep at + 1 inside s.
unsigned u16(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
// Two little-endian halves, with the one at at + 2 as the high word.
uint32_t u32(const std::string& s, size_t at) {
  return u16(s, at) | u16(s, at + 2) << 16;
}
// Rounds up to a multiple of four: 13 gives 16, and 16 stays 16.
size_t align4(size_t n) {
  return (n + 3) & ~size_t{3};
}

struct Resource {
  unsigned type;
  unsigned id;
  unsigned language;
  std::string data;
};

// The resources of a .res file by (type, id); every type and name here is a number.
std::map<std::pair<unsigned, unsigned>, Resource> read_resources(const std::string& res) {
  // Each .res entry starts with its data size and header size, then type and name, each stored as
  // 0xFFFF followed by a numeric id. The language word sits 10 bytes before the header's end,
  // ahead of the version and characteristics fields. The loop stops once fewer than 32 bytes
  // remain.
  std::map<std::pair<unsigned, unsigned>, Resource> out;
  for (size_t at = 0; at + 32 <= res.size();) {
    const uint32_t dataSize = u32(res, at);
    const uint32_t headerSize = u32(res, at + 4);
    EXPECT_EQ(u16(res, at + 8), 0xFFFFu);
    EXPECT_EQ(u16(res, at + 12), 0xFFFFu);
    Resource r{u16(res, at + 10), u16(res, at + 14), u16(res, at + headerSize - 10),
               res.substr(at + headerSize, dataSize)};
    // Entries without data, such as the empty entry a .res file begins with, are dropped; a
    // repeated (type, id) keeps the last one.
    if (dataSize > 0) out[{r.type, r.id}] = r;
    // Entries start on four-byte boundaries, measured from the start of the file.
    at = align4(at + headerSize + dataSize);
  }
  return out;
}

// One node of a version block: key, value bytes and children.
struct VersionNode {
  std::string key;  // ASCII keys only
  std::string value;
  // True when the block's type word is 1, meaning the value is UTF-16 text rather than bytes.
  bool text;
  std::vector<VersionNode> children;
};

// Parses one version block: total length, value length, type, a zero-terminated UTF-16 key,
// padding, the value, padding, then child blocks up to the total length. Alignment is measured
// from the start of s, so s must begin where the resource begins.
VersionNode read_node(const std::string& s, size_t at) {
  const size_t end = at + u16(s, at);
  const unsigned valueLength = u16(s, at + 2);
  VersionNode node{"", "", u16(s, at + 4) == 1, {}};
  size_t p = at + 6;
  // Each UTF-16 unit is narrowed to one char, which keeps ASCII keys intact.
  for (; u16(s, p) != 0; p += 2) node.key.push_back(static_cast<char>(u16(s, p)));
  p = align4(p + 2);
  // Text lengths count UTF-16 units and binary ones count bytes, so a text value of six units
  // spans 12 bytes.
  const size_t valueBytes = node.text ? valueLength * 2 : valueLength;
  if (node.text) {
    for (size_t q = p; q + 2 <= p + valueBytes && u16(s, q) != 0; q += 2) {
      node.value.push_back(static_cast<char>(u16(s, q)));
    }
  } else {
    node.value = s.substr(p, valueBytes);
  }
  // Each child's own length word steps to the next child.
  for (p = align4(p + valueBytes); p < end; p = align4(p + u16(s, p))) {
    node.children.push_back(read_node(s, p));
  }
  return node;
}

class Resources : public ::testing::Test {
 protected:
  // The standard Windows resource type numbers for icon, icon group, version and manifest.
  static constexpr unsigned kIcon = 3, kGroupIcon = 14, kVersion = 16, kManifest = 24;
  std::map<std::pair<unsigned, unsigned>, Resource> resources =
      read_resources(read_file(VARNELLO_RESOURCES));
};

TEST_F(Resources, AllStoredUnderEnglishUnitedStates) {
  // Nine entries: six icon images, their group, the manifest and the version block. 1033 is the
  // language id of English (United States).
  EXPECT_EQ(resources.size(), 9u);
  for (const auto& [key, resource] : resources) EXPECT_EQ(resource.language, 1033u);
}

TEST_F(Resources, IconGroup32512OfSixPngImages) {
  const std::string& group = resources.at({kGroupIcon, 32512}).data;
  // A 6-byte header (reserved, type, count) is followed by one 14-byte entry per image.
  ASSERT_EQ(group.size(), 6u + 6 * 14);
  EXPECT_EQ(u16(group, 2), 1u);
  ASSERT_EQ(u16(group, 4), 6u);
  const unsigned sizes[] = {16, 24, 32, 48, 64, 256};
  for (unsigned i = 0; i < 6; ++i) {
    SCOPED_TRACE(sizes[i]);
    const size_t e = 6 + 14 * i;
    // Width and height are single bytes in which 0 stands for 256, hence the % 256.
    EXPECT_EQ(static_cast<unsigned char>(group[e]), sizes[i] % 256);
    EXPECT_EQ(static_cast<unsigned char>(group[e + 1]), sizes[i] % 256);
    EXPECT_EQ(u16(group, e + 4), 1u);
    EXPECT_EQ(u16(group, e + 6), 32u);
    // The entry holds the image's byte size at e + 8 and its icon resource id at e + 12, so the
    // images are numbered 1 to 6 in size order.
    EXPECT_EQ(u16(group, e + 12), i + 1);
    const std::string& png = resources.at({kIcon, i + 1}).data;
    EXPECT_EQ(u32(group, e + 8), png.size());
    EXPECT_EQ(png, read_file(std::string(VARNELLO_ICON_DIR) + "/icon-" + std::to_string(sizes[i]) +
                             ".png"));
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<unsigned char>(png[19]), sizes[i] % 256);  // width, big-endian low byte
    EXPECT_EQ(static_cast<unsigned char>(png[24]), 8);               // bit depth
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 6);               // colour type RGBA
  }
}

TEST_F(Resources, ManifestWithCommonControlsDependencyOnly) {
  const std::string& manifest = resources.at({kManifest, 1}).data;
  EXPECT_EQ(manifest.size(), 334u);
  EXPECT_EQ(manifest, read_file(VARNELLO_MANIFEST_FILE));
  // rfind from position 0 matches only at the very start, so nothing may precede the assembly
  // element, not even an XML declaration.
  EXPECT_EQ(manifest.rfind("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" "
                           "manifestVersion=\"1.0\">",
                           0),
            0u);
  for (const char* part :
       {"type=\"win32\"", "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
        "processorArchitecture=\"*\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\""}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  for (const char* absent : {"<?xml", "requestedExecutionLevel", "dpiAware", "supportedOS"}) {
    EXPECT_EQ(manifest.find(absent), std::string::npos) << absent;
  }
}

TEST_F(Resources, VersionBlock) {
  const VersionNode root = read_node(resources.at({kVersion, 1}).data, 0);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  const std::string& fixed = root.value;
  ASSERT_EQ(fixed.size(), 52u);
  // 0xFEEF04BD is the fixed-info signature. File and product versions are each two 32-bit words,
  // high word first, so 0x00010000 followed by 0 reads 1.0.0.0.
  const uint32_t expected[] = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F,
                               0,          0x40004,    1,          0, 0,          0};
  for (size_t i = 1; i < 13; ++i) EXPECT_EQ(u32(fixed, i * 4), expected[i]) << i;
  EXPECT_EQ(u32(fixed, 0), expected[0]);

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode& strings = root.children[0];
  EXPECT_EQ(strings.key, "StringFileInfo");
  ASSERT_EQ(strings.children.size(), 1u);
  // Language 0000 with code page 04b0, the same pair that the Translation value below holds as
  // little-endian words.
  EXPECT_EQ(strings.children[0].key, "000004b0");
  std::map<std::string, std::string> values;
  for (const VersionNode& v : strings.children[0].children) values[v.key] = v.value;
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"CompanyName", "ostrel"},
                                                        {"FileDescription", "Varnello"},
                                                        {"FileVersion", "1.0.0"},
                                                        {"ProductName", "Varnello"},
                                                        {"ProductVersion", "1.0.0"}}));
  const VersionNode& vars = root.children[1];
  EXPECT_EQ(vars.key, "VarFileInfo");
  ASSERT_EQ(vars.children.size(), 1u);
  EXPECT_EQ(vars.children[0].key, "Translation");
  EXPECT_EQ(vars.children[0].value, std::string("\x00\x00\xB0\x04", 4));
}

}  // namespace
