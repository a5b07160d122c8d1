// Stand-in until the WIC decoder lands: every picture fails to decode.
#include "wic_jpeg.h"

namespace win32 {

std::optional<PicturePart> DecodeJpegFilePart(const platform::Text&, const platform::Box&) {
  return std::nullopt;
}

}  // namespace win32
