// Decoding parts of JPEG pictures: the reader is asked for the part that shows alone, so memory
// follows the part's size rather than the picture's.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QRect>
#include <string>

namespace qtbackend {

// The part of the picture inside `part` (picture coordinates, not empty), three bytes a pixel,
// as the data says it: JPEG whatever it looks like, and not turned by an orientation tag. A null
// image when the data cannot be decoded at all.
QImage DecodeJpegPart(QIODevice& device, const QRect& part);

// The same from the regular file at a file system path, opened now; a null image when it is gone.
QImage DecodeJpegFilePart(const std::string& path, const QRect& part);

// Caps what libjpeg may take for a whole picture's coefficients, which progressive and other
// multi-scan pictures need whatever part is asked for: twice the reader's allocation limit, as
// later Qt versions set themselves. A picture needing more fails to decode. The cap is libjpeg's
// JPEGMEM variable, unless already set; create this before Qt starts threads, which read the
// environment too.
struct JpegDecoderLimit {
  JpegDecoderLimit();
};

}  // namespace qtbackend
