// Build tool: draws the application icon at its six sizes.
// Writes icon-<size>.png (8-bit RGBA) for each size, varnello.ico (the six PNGs in one icon file,
// for the resource compiler) and window_icon_pixels.cpp (each image as Brotli-compressed RGBA).
// Usage: draw_icon <output directory>
#include <brotli/encode.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Also the order of the images in the icon file and in the generated table; icon_file and
// write_pixels_source index this array with the image's position.
constexpr std::array<int, 6> kSizes{16, 24, 32, 48, 64, 256};

// Traces the four corners clockwise from the top right; cairo joins the arcs with straight edges.
// The radius must not exceed half of w or h.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts a fresh sub-path, so the first arc is not joined to an earlier current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Drawn on a unit square: the orange tile with its gloss, then the screen and the play triangle.
void draw(cairo_t* cr, int size) {
  // After scaling, every coordinate below is a fraction of the image side. Line widths scale too,
  // so 0.065 at 256 pixels is about 16.6 pixels.
  cairo_scale(cr, size, size);
  rounded_rect(cr, 0.03, 0.03, 0.94, 0.94, 0.2);
  cairo_pattern_t* orange = cairo_pattern_create_linear(0, 0.03, 0, 0.97);
  cairo_pattern_add_color_stop_rgb(orange, 0, 1.0, 0.76, 0.03);
  cairo_pattern_add_color_stop_rgb(orange, 1, 0.90, 0.32, 0.0);
  cairo_set_source(cr, orange);
  // Keeps the tile path for the clip below, so the gloss stays inside the rounded tile.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(orange);

  // The save and restore pair limits the clip to the gloss; the outline and the triangle are drawn
  // unclipped.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0.03, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, gloss);
  // The circle's centre is 0.35 above the top and its radius 0.85, so its lowest point is at y
  // 0.5, where the gloss gradient reaches zero alpha.
  cairo_arc(cr, 0.5, -0.35, 0.85, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);

  const double dark[3] = {0.2, 0.12, 0.08};
  cairo_set_source_rgb(cr, dark[0], dark[1], dark[2]);
  // Thicker at 16 and 24 pixels. At 16 pixels, 0.09 gives about 1.4 pixels against about 1.0 for
  // 0.065.
  cairo_set_line_width(cr, size < 32 ? 0.09 : 0.065);
  rounded_rect(cr, 0.19, 0.24, 0.62, 0.52, 0.09);
  cairo_stroke(cr);
  cairo_move_to(cr, 0.43, 0.37);
  cairo_line_to(cr, 0.63, 0.5);
  cairo_line_to(cr, 0.43, 0.63);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The surface's premultiplied native-endian ARGB as straight-alpha RGBA, rows top to bottom.
std::vector<unsigned char> straight_rgba(cairo_surface_t* surface, int size) {
  // Drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> rgba;
  rgba.reserve(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    // Rows are addressed through the stride, which may be larger than size * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      const uint32_t argb = row[x];
      // ARGB32 pixels are 32-bit words with alpha in the top byte. Reading whole words makes the
      // shifts work on either byte order.
      const unsigned alpha = argb >> 24;
      for (int shift : {16, 8, 0}) {
        const unsigned c = (argb >> shift) & 0xFF;
        // Undoes premultiplication with rounding. For alpha 128 and a stored channel of 64: (64 *
        // 255 + 64) / 128 = 128. Fully transparent pixels get colour 0, which avoids dividing by
        // zero.
        rgba.push_back(alpha == 0 ? 0 : static_cast<unsigned char>((c * 255 + alpha / 2) / alpha));
      }
      rgba.push_back(static_cast<unsigned char>(alpha));
    }
  }
  return rgba;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the PNG just written back as raw bytes, to embed it in the icon file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, low byte first; only the low 16 bits of v are kept.
void put16(std::string& out, unsigned v) {
  out.append({char(v & 0xFF), char(v >> 8 & 0xFF)});
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// An icon file whose entries are the PNG images, 256 written as 0 in the size bytes.
std::string icon_file(const std::vector<std::string>& pngs) {
  std::string out;
  // Header: reserved 0, type 1, then the image count.
  put16(out, 0);
  put16(out, 1);
  put16(out, static_cast<unsigned>(pngs.size()));
  // The data starts after the 6-byte header and one 16-byte entry per image: six images give 6 +
  // 96 = 102.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    // Width and height bytes. Only the low byte is written, so 256 becomes 0.
    out.push_back(static_cast<char>(kSizes[i] & 0xFF));
    out.push_back(static_cast<char>(kSizes[i] & 0xFF));
    // Colour count 0 and a reserved byte 0, followed by one plane and 32 bits per pixel.
    out.append({0, 0});
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<uint32_t>(pngs[i].size()));
    put32(out, offset);
    // Each image's data follows the previous one's, in the same order as the entries.
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  // Appended in entry order so the offsets computed above point at the right images.
  for (const std::string& png : pngs) out += png;
  return out;
}

std::vector<unsigned char> compress(const std::vector<unsigned char>& plain) {
  // Reserves the worst-case size. Brotli sets size to the real compressed length, and the vector
  // is shrunk to it afterwards.
  size_t size = BrotliEncoderMaxCompressedSize(plain.size());
  std::vector<unsigned char> out(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             plain.size(), plain.data(), &size, out.data())) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

// The images as the table of stored_icon_images(), smallest first.
void write_pixels_source(const fs::path& path,
                         const std::vector<std::vector<unsigned char>>& rgba) {
  std::ofstream out(path, std::ios::binary);
  out << "// Generated by draw_icon: the icon images as Brotli-compressed RGBA.\n"
         "#include \"manifest/window_icon.h\"\n\nnamespace {\n";
  for (size_t n = 0; n < rgba.size(); ++n) {
    const std::vector<unsigned char> stored = compress(rgba[n]);
    // Names come from kSizes[n], which depends on rgba holding the images in kSizes order, as main
    // builds it.
    out << "constexpr unsigned char kImage" << kSizes[n] << "[] = {";
    for (size_t i = 0; i < stored.size(); ++i)
      out << (i % 24 == 0 ? "\n" : "") << int(stored[i]) << ',';
    out << "};\n";
  }
  out << "constexpr varnello::manifest::StoredIconImage kImages[] = {\n";
  for (int size : kSizes) out << "    {" << size << ", kImage" << size << "},\n";
  // Emits the definition of stored_icon_images declared in window_icon.h, returning the table as a
  // span.
  out << "};\n}  // namespace\n\nstd::span<const varnello::manifest::StoredIconImage> "
         "varnello::manifest::stored_icon_images() {\n  return kImages;\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 for wrong usage and 1 for a PNG that cannot be written; a failed compression
  // throws instead.
  if (argc != 2) {
    std::cerr << "usage: draw_icon <output directory>\n";
    return 2;
  }
  const fs::path dir = argv[1];
  std::vector<std::string> pngs;
  std::vector<std::vector<unsigned char>> rgba;
  for (int size : kSizes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    draw(cr, size);
    // Only the context is released here; the surface stays alive for writing and for reading its
    // pixels.
    cairo_destroy(cr);
    const fs::path png = dir / ("icon-" + std::to_string(size) + ".png");
    if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::cerr << "draw_icon: cannot write " << png.string() << '\n';
      return 1;
    }
    // Pixels are taken before the surface is destroyed.
    rgba.push_back(straight_rgba(surface, size));
    cairo_surface_destroy(surface);
    // The file written just above is read back, so its PNG bytes are what the icon file embeds.
    pngs.push_back(read_all(png));
  }
  write_pixels_source(dir / "window_icon_pixels.cpp", rgba);
  std::ofstream(dir / "varnello.ico", std::ios::binary) << icon_file(pngs);
  return 0;
}
