/*
 * Adapts a byte source to IStream for a codec that reads and seeks. Make hands out the object with
 * one reference, and the Release that drops the last one deletes it. Read and Seek share
 * position_, which has no lock although the reference count is atomic. The given size serves Stat
 * and seeks from the end, but does not limit Read.
 */
#include "app/win32/byte_stream.h"

#include <limits>
#include <optional>
#include <span>

namespace win32 {

Microsoft::WRL::ComPtr<ByteStream> ByteStream::Make(platform::ByteSource& source,
                                                    std::uint64_t size) {
  Microsoft::WRL::ComPtr<ByteStream> stream;
  // Attach takes over the initial reference; assigning the raw pointer would add a second that
  // nobody releases.
  stream.Attach(new ByteStream(source, size));  // holds the one reference it starts with
  return stream;
}

HRESULT ByteStream::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == __uuidof(IUnknown) || id == __uuidof(ISequentialStream) || id == __uuidof(IStream)) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ByteStream::AddRef() { return ++references_; }

ULONG ByteStream::Release() {
  // Kept in a local because the members are gone after the delete.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ByteStream::Read(void* out, ULONG count, ULONG* read) {
  if (read) *read = 0;
  if (!out) return STG_E_INVALIDPOINTER;
  // The codec calls in here: whatever the source throws ends as a failed read.
  try {
    const std::optional<std::size_t> done =
        source_.ReadAt(position_, std::span(static_cast<char*>(out), count));
    // A failed read leaves position_ where it was, and the count stays at the 0 set on entry.
    if (!done) return STG_E_READFAULT;
    position_ += *done;
    if (read) *read = static_cast<ULONG>(*done);
    // A short read is a success with S_FALSE: asked for 4096 bytes with 100 left, it delivers 100
    // and advances by 100.
    return *done < count ? S_FALSE : S_OK;
  } catch (...) {
    return STG_E_READFAULT;
  }
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
  std::uint64_t from = 0;
  switch (origin) {
    case STREAM_SEEK_SET:
      break;
    case STREAM_SEEK_CUR:
      from = position_;
      break;
    case STREAM_SEEK_END:
      from = size_;
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  // Anywhere from 0 on, past the end too, as the interface allows.
  const auto distance = static_cast<std::uint64_t>(move.QuadPart);
  // Unsigned arithmetic avoids negating the lowest signed value. From 100, a move of -30 has
  // magnitude 30 and passes, ending at 70; -101 would land below 0 and is refused, with position_
  // unchanged. The other branch refuses a sum beyond 64 bits.
  if (move.QuadPart < 0 ? 0 - distance > from
                        : distance > std::numeric_limits<std::uint64_t>::max() - from) {
    return STG_E_INVALIDFUNCTION;
  }
  position_ = from + distance;  // modulo 2^64, which subtracts a negative move's magnitude
  if (position) position->QuadPart = position_;
  return S_OK;
}

HRESULT ByteStream::Stat(STATSTG* stat, DWORD) {
  if (!stat) return STG_E_INVALIDPOINTER;
  *stat = {};  // no name, whatever the flags ask
  stat->type = STGTY_STREAM;
  stat->cbSize.QuadPart = size_;
  stat->grfMode = STGM_READ;
  return S_OK;
}

HRESULT ByteStream::Write(const void*, ULONG, ULONG*) { return E_NOTIMPL; }
HRESULT ByteStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT ByteStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
  return E_NOTIMPL;
}
HRESULT ByteStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT ByteStream::Revert() { return E_NOTIMPL; }
HRESULT ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT ByteStream::Clone(IStream**) { return E_NOTIMPL; }

}  // namespace win32
