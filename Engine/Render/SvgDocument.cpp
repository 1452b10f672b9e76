// SVG through librsvg and cairo.
#include "Engine/Render/SvgDocument.h"

#include <algorithm>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "Engine/Core/Debug.h"

namespace Engine {

// Parses SVG with librsvg and renders it through cairo into images with straight alpha. Load() and
// FromText() put the parsed handle in this owner, whose destructor drops the GObject reference,
// and the constructor measures the natural size once. Rasterize() draws on a temporary cairo
// surface, converts its pixels and destroys the surface before each return.
struct SvgDocument::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
    if (rsvg) g_object_unref(rsvg);
  }
};

namespace {

// Takes ownership of the error: the message is copied before the error is freed. A null error or
// message gives the fallback.
std::string TakeError(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

// A size is accepted only when both sides are positive, so callers can divide by either. A
// document with a 24 x 24 view box and no width or height has no pixel size of its own and comes
// out as 24 x 24.
glm::vec2 NaturalSize(RsvgHandle* handle) {
  gdouble width = 0;
  gdouble height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0) {
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
    return {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
  }
  return {100.0f, 100.0f};
}

}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle) : _handle(std::move(handle)) {
  _size = NaturalSize(_handle->rsvg);
}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::Load(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // The error_code overload answers false on a file system error instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no file at '" + path.string() + "'";
    return nullptr;
  }
  GError* gerror = nullptr;
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!handle->rsvg) {
    error = TakeError(gerror, "not an SVG document");
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle)));
}

std::unique_ptr<SvgDocument> SvgDocument::FromText(std::string_view svg, std::string& error) {
  GError* gerror = nullptr;
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle->rsvg) {
    error = TakeError(gerror, "not an SVG document");
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle)));
}

std::optional<Image> SvgDocument::Rasterize(int width, int height) const {
  // Zero or negative sizes become 1 and oversized ones MAX_PIXELS, so the image may differ in size
  // from the request.
  width = std::clamp(width, 1, MAX_PIXELS);
  height = std::clamp(height, 1, MAX_PIXELS);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of a non-null surface, so a null check would miss it.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    Debug::LogError("SVG: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* gerror = nullptr;
  const bool ok = rsvg_handle_render_document(_handle->rsvg, cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (!ok) {
    cairo_surface_destroy(surface);
    Debug::LogError("SVG: rendering failed: " + TakeError(gerror, "unknown error"));
    return std::nullopt;
  }
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);

  // Cairo holds premultiplied native-endian ARGB words; images hold straight RGBA bytes.
  Image image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is the surface's row length in bytes and may exceed width * 4, so both buffers step
  // by their own row length.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* out = image.Data() + static_cast<std::ptrdiff_t>(y) * image.Pitch();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      // Shifting whole words gives the same channels on little-endian and big-endian machines.
      const std::uint32_t a = argb >> 24;
      std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
      // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (64 * 255 +
      // 64) / 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no change.
      if (a > 0 && a < 255) {
        r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
      }
      out[x * 4 + 0] = static_cast<std::uint8_t>(r);
      out[x * 4 + 1] = static_cast<std::uint8_t>(g);
      out[x * 4 + 2] = static_cast<std::uint8_t>(b);
      out[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace Engine
