#include "author/window_print_win32.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>

#include "app/win32/com_apartment.h"
#include "app/win32/gdi.h"

namespace author {

namespace {

using Microsoft::WRL::ComPtr;

// A memory device context drawing into a top-down 32-bit DIB section of its own.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(::CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = win32::TopDownDib(width, height);
    if (!dc_) return;
    bitmap_ = win32::Bitmap(::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    if (bitmap_) previous_ = ::SelectObject(dc_, bitmap_.Get());
  }
  ~Canvas() {
    if (previous_) ::SelectObject(dc_, previous_);
    if (dc_) ::DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ready() const { return previous_ != nullptr; }
  HDC Dc() const { return dc_; }
  const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(bits_); }

 private:
  HDC dc_;
  win32::Bitmap bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Draws `area` of the window's client area (client coordinates) and of its children onto the
// context, whose origin is the area's top left corner.
void Print(HWND window, HDC dc, const RECT& area) {
  ::SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
  ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  // From the bottom of the z-order up, each child on a canvas of its own and at its own origin,
  // as it draws on the screen, so that it can clip to its own box; the parent's area cuts it.
  const HWND top = ::GetWindow(window, GW_CHILD);
  for (HWND child = top ? ::GetWindow(top, GW_HWNDLAST) : nullptr; child;
       child = ::GetWindow(child, GW_HWNDPREV)) {
    if ((::GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT box{};
    ::GetWindowRect(child, &box);
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&box), 2);
    RECT shown{};
    if (!::IntersectRect(&shown, &box, &area)) continue;
    Canvas canvas(shown.right - shown.left, shown.bottom - shown.top);
    if (!canvas.Ready()) continue;
    // What lies under the child already, for a child that leaves its background to its parent.
    ::BitBlt(canvas.Dc(), 0, 0, shown.right - shown.left, shown.bottom - shown.top, dc,
             shown.left - area.left, shown.top - area.top, SRCCOPY);
    RECT inChild = shown;
    ::OffsetRect(&inChild, -box.left, -box.top);
    Print(child, canvas.Dc(), inChild);
    ::BitBlt(dc, shown.left - area.left, shown.top - area.top, shown.right - shown.left,
             shown.bottom - shown.top, canvas.Dc(), 0, 0, SRCCOPY);
  }
}

}  // namespace

WindowPicture PrintClientArea(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  if (client.right <= 0 || client.bottom <= 0) return {};
  Canvas canvas(client.right, client.bottom);
  if (!canvas.Ready()) return {};
  Print(window, canvas.Dc(), client);
  ::GdiFlush();
  WindowPicture picture{client.right, client.bottom, {}};
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  picture.pixels.assign(canvas.Bits(), canvas.Bits() + count);
  return picture;
}

bool WritePng(const WindowPicture& picture, const std::filesystem::path& file) {
  if (picture.pixels.empty()) return false;
  // Three bytes a pixel, rows padded to four bytes: the format every PNG encoder takes.
  const UINT stride = (static_cast<UINT>(picture.width) * 3 + 3) & ~3u;
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    BYTE* row = rows.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      std::memcpy(row + x * 3, &pixel, 3);  // blue, green, red
    }
  }
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  const bool written =
      win32::EnterComApartment() &&
      SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) &&
      SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) &&
      SUCCEEDED(
          frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR &&
      SUCCEEDED(frame->WritePixels(static_cast<UINT>(picture.height), stride,
                                   static_cast<UINT>(rows.size()), rows.data())) &&
      SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  return written;
}

}  // namespace author
