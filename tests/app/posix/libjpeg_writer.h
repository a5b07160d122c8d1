// JPEG data written with libjpeg's encoder, in the layouts Qt's writer does not offer: any chroma
// sampling, grayscale, RGB, CMYK and YCCK data, progressive scans, restart markers, arithmetic
// coding.
#pragma once

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without declaring them
#include <jpeglib.h>
// clang-format on

namespace posix::testing {

struct JpegLayout {
  J_COLOR_SPACE stored = JCS_YCbCr;  // JCS_GRAYSCALE, JCS_YCbCr, JCS_RGB, JCS_CMYK or JCS_YCCK
  int h = 2;                         // the first component's sampling factors, the others' 1
  int v = 2;
  bool progressive = false;
  int restartRows = 0;
  bool arithmetic = false;
};

// The picture's pixels as the layout stores them; CMYK and YCCK take the picture's channels for
// their first three and a fourth that varies along both axes. A programming error in a layout
// ends the program, as libjpeg's standard error handler does.
inline std::string WriteLibjpeg(const QImage& picture, const JpegLayout& layout) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &data, &size);

  const bool gray = layout.stored == JCS_GRAYSCALE;
  const bool fourChannels = layout.stored == JCS_CMYK || layout.stored == JCS_YCCK;
  info.image_width = static_cast<JDIMENSION>(picture.width());
  info.image_height = static_cast<JDIMENSION>(picture.height());
  info.input_components = gray ? 1 : fourChannels ? 4 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : fourChannels ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, layout.stored);
  info.comp_info[0].h_samp_factor = layout.h;
  info.comp_info[0].v_samp_factor = layout.v;
  for (int c = 1; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_set_quality(&info, 90, TRUE);
  if (layout.progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = layout.restartRows;
  info.arith_code = layout.arithmetic;
  jpeg_start_compress(&info, TRUE);

  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const QImage grayscale = picture.convertToFormat(QImage::Format_Grayscale8);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width()) * 4);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    JSAMPROW rows[] = {row.data()};
    if (gray) {
      rows[0] = const_cast<JSAMPLE*>(grayscale.constScanLine(y));
    } else if (fourChannels) {
      const uchar* from = rgb.constScanLine(y);
      for (int x = 0; x < picture.width(); ++x) {
        for (int c = 0; c < 3; ++c) row[x * 4 + c] = from[x * 3 + c];
        row[x * 4 + 3] = static_cast<JSAMPLE>((x * 3 + y * 5) % 256);
      }
    } else {
      rows[0] = const_cast<JSAMPLE*>(rgb.constScanLine(y));
    }
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::free(data);
  return bytes;
}

}  // namespace posix::testing
