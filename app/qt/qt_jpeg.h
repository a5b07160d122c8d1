// Decoding parts of JPEG pictures with libjpeg: only the rows and columns of the part are
// transformed, and the data before the part's first row is entropy-decoded alone, so that time and
// memory follow the part's size rather than the picture's.
#pragma once

#include <QImage>
#include <QRect>
#include <string>

#include "platform/byte_source.h"

namespace qtbackend {

// The part of the picture inside `part` (picture coordinates), cut at the picture's edges, three
// bytes a pixel, as the data says it and as Qt's reader shows it: JPEG whatever it looks like, and
// not turned by an orientation tag. A null image when the part lies outside the picture and when
// the data cannot be decoded at all, which includes a picture that would need more than the
// decoder's memory cap for its whole coefficients, as progressive ones do. Data cut short or
// damaged in the image data gives what was decoded before the damage.
QImage DecodeJpegPart(platform::ByteSource& source, const QRect& part);

// The same from the regular file at a file system path, opened now; a null image when it is gone.
QImage DecodeJpegFilePart(const std::string& path, const QRect& part);

}  // namespace qtbackend
