// JPEG pictures: the frame header is read when a picture is loaded, the image data decoded
// when it is first drawn.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>
#include <string_view>

namespace qtbackend {

// The picture size from the frame header of JPEG data; nothing when the data is not JPEG.
std::optional<QSize> JpegFrameSize(std::string_view data);

// A null image when the data cannot be decoded.
QImage DecodeJpeg(std::string_view data);

}  // namespace qtbackend
