#include "platform/picture_error.h"

#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kCannotOpen = "Dosya a\xE7\xFDlam\xFDyor: ";  // "Dosya açılamıyor: "
constexpr std::string_view kNotJpeg =
    "Ge\xE7"
    "ersiz JPEG resmi: ";  // "Geçersiz JPEG resmi: "

}  // namespace

Error PictureError(PictureProblem problem, const Text& fileName) {
  return Error(Text(problem == PictureProblem::CannotOpen ? kCannotOpen : kNotJpeg) + fileName);
}

}  // namespace platform
