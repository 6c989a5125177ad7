#include "catalog/packages/image_win.h"

#include <wincodec.h>

#include <mutex>
#include <vector>

#include "catalog/common/com_ref_win.h"
#include "catalog/packages/memory_stream_win.h"
#include "catalog/packages/password.h"
#include "catalog/packages/platform.h"

namespace tessaro {

namespace {

// The imaging component factory, made on the first call from a thread with
// COM; null until then. Kept for the run: it is free-threaded, and a
// release at exit could come after COM has ended.
IWICImagingFactory* ImagingFactory() {
  static std::mutex mutex;
  static IWICImagingFactory* factory = nullptr;
  std::lock_guard lock(mutex);
  if (!factory) CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  return factory;
}

// Premultiplied BGRA, the form GDI+ draws fastest, decoded by the imaging
// components. GDI+'s own decoding makes the same components anew for every
// picture and reads all metadata, which under Wine costs three times as
// much; start-up decodes over a hundred pictures.
ComRef<IWICFormatConverter> OpenWithFactory(IWICImagingFactory& factory, IStream* stream, UINT& width, UINT& height) {
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory.CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF)
    return {};
  return converter;
}

}  // namespace

PictureFile::PictureFile(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const StreamRef stream = StreamOnCopy(bytes.data(), bytes.size());
  if (!stream) return;
  if (IWICImagingFactory* factory = ImagingFactory()) {
    UINT width = 0, height = 0;
    converter_ = OpenWithFactory(*factory, stream.get(), width, height);
    if (!converter_) return;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return;
  }
  // A thread without COM has no factory: GDI+ decodes on its own then.
  whole_ = AdoptGdiplus(Gdiplus::Bitmap::FromStream(stream.get()));
  if (!whole_ || whole_->GetLastStatus() != Gdiplus::Ok) {
    whole_ = nullptr;
    return;
  }
  width_ = static_cast<int>(whole_->GetWidth());
  height_ = static_cast<int>(whole_->GetHeight());
}

bool PictureFile::CopyRows(int top, int count, uint32_t* rows, int stride) const {
  if (top < 0 || count <= 0 || top + count > height_) return false;
  const UINT bytes_per_row = static_cast<UINT>(stride) * sizeof(uint32_t);
  if (converter_) {
    const WICRect band{0, top, width_, count};
    return SUCCEEDED(converter_->CopyPixels(&band, bytes_per_row, bytes_per_row * static_cast<UINT>(count),
                                            reinterpret_cast<BYTE*>(rows)));
  }
  if (!whole_) return false;
  Gdiplus::Rect band(0, top, width_, count);
  Gdiplus::BitmapData pixels{};
  pixels.Width = static_cast<UINT>(width_);
  pixels.Height = static_cast<UINT>(count);
  pixels.Stride = static_cast<INT>(bytes_per_row);
  pixels.PixelFormat = PixelFormat32bppPARGB;
  pixels.Scan0 = rows;
  if (whole_->LockBits(&band, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                       &pixels) != Gdiplus::Ok)
    return false;
  whole_->UnlockBits(&pixels);
  return true;
}

GdiplusPtr<Gdiplus::Bitmap> BitmapFilledBy(int width, int height,
                                           const std::function<bool(uint32_t* pixels, int stride)>& fill) {
  auto bitmap = MakeGdiplus<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData pixels{};
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &pixels) != Gdiplus::Ok)
    return nullptr;
  const bool filled = fill(static_cast<uint32_t*>(pixels.Scan0), pixels.Stride / 4);
  bitmap->UnlockBits(&pixels);
  return filled ? std::move(bitmap) : nullptr;
}

GdiplusPtr<Gdiplus::Bitmap> PictureFile::Whole() const {
  if (width_ == 0) return nullptr;
  return BitmapFilledBy(width_, height_,
                        [this](uint32_t* pixels, int stride) { return CopyRows(0, height_, pixels, stride); });
}

GdiplusPtr<Gdiplus::Bitmap> DecodeImageBytes(std::span<const uint8_t> bytes) { return PictureFile(bytes).Whole(); }

std::vector<uint8_t> ReadModelPictureFile(std::u16string_view member_name) {
  std::string suffix;
  if (!platform::ToArchiveText(member_name, suffix)) return {};
  return ReadPackageMemberBytes(*OpenPackage(u"model.pkg", 131), suffix, kPackagePassword);
}

}  // namespace tessaro
