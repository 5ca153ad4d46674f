/*
 * Converts between raw RGBA rows stored bottom first and JPEG bytes, using the TurboJPEG API.
 * Encode and Decode each open their own library handle, held by a small owner that closes it on
 * return and on throw, so calls share no state here. Failures of the library surface as JpegError,
 * and Decode checks the size in the header before it allocates pixels.
 */
#include "engine/io/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <string>

namespace qh::Jpeg {

namespace {
struct Handle {
  tjhandle h;
  explicit Handle(tjhandle x) : h(x) {}
  ~Handle() {
    if (h) tjDestroy(h);
  }
  // A copy would leave two owners destroying the same handle.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};
}  // namespace

std::vector<uint8_t> Encode(const uint8_t* rgba, int w, int h, int quality) {
  if (!rgba || w <= 0 || h <= 0) throw JpegError("JPEG: empty picture");
  Handle enc(tjInitCompress());
  if (!enc.h) throw JpegError("JPEG: cannot start the encoder");
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // The row pitch is w * 4 bytes, so rows must be packed without padding. A quality outside 1 to
  // 100 is clamped: 0 encodes as 1.
  int rc = tjCompress2(enc.h, rgba, w, w * 4, h, TJPF_RGBA, &out, &outSize, TJSAMP_420, std::clamp(quality, 1, 100),
                       TJFLAG_BOTTOMUP);
  if (rc != 0) {
    // The text is copied while enc is still open, since the throw closes it.
    std::string msg = std::string("JPEG: ") + tjGetErrorStr2(enc.h);
    if (out) tjFree(out);
    throw JpegError(msg);
  }
  std::vector<uint8_t> bytes(out, out + outSize);
  tjFree(out);
  return bytes;
}

Image Decode(const uint8_t* data, size_t size) {
  Handle dec(tjInitDecompress());
  if (!dec.h) throw JpegError("JPEG: cannot start the decoder");
  int w = 0, h = 0, subsamp = 0, colorspace = 0;
  if (!data || tjDecompressHeader3(dec.h, data, static_cast<unsigned long>(size), &w, &h, &subsamp, &colorspace) != 0 ||
      w <= 0 || h <= 0)
    throw JpegError("JPEG: not a readable picture");
  // The header alone can claim 65500 x 65500; refuse before asking for 17 GB.
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kMaxDecodedPixels)
    throw JpegError("JPEG: the picture (" + std::to_string(w) + " x " + std::to_string(h) + ") is larger than " +
                    std::to_string(kMaxDecodedPixels) + " pixels");
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (tjDecompress2(dec.h, data, static_cast<unsigned long>(size), img.rgba.data(), w, w * 4, h, TJPF_RGBA,
                    TJFLAG_BOTTOMUP) != 0)
    throw JpegError(std::string("JPEG: ") + tjGetErrorStr2(dec.h));
  return img;
}

}  // namespace qh::Jpeg
