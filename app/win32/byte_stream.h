// A COM stream over a byte source, so that a system codec reads a file where it asks instead of a
// copy of it in memory.
#pragma once

#include <objidl.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <cstdint>

#include "platform/byte_source.h"

namespace win32 {

// Reading, seeking and the size (Stat) alone; every other stream call answers E_NOTIMPL. The
// source must outlive every use of the stream.
class ByteStream final : public IStream {
 public:
  // `size` is the size the stream reports; reads go as far as the source has data.
  static Microsoft::WRL::ComPtr<ByteStream> Make(platform::ByteSource& source, std::uint64_t size);

  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Read(void* out, ULONG count, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG count, ULONG* written) override;

  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                 ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* to, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                       DWORD type) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                         DWORD type) override;
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;

 private:
  ByteStream(platform::ByteSource& source, std::uint64_t size) : source_(source), size_(size) {}
  ~ByteStream() = default;

  std::atomic<ULONG> references_{1};
  platform::ByteSource& source_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
};

}  // namespace win32
