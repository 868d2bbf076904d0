// Decoding through WIC: the factory, the file's decoder, its first frame and the copy of its
// pixels, every COM object released by its owner.
#include "NativeImages.h"

#include <windows.h>

#include <wincodec.h>

#include <new>

#include "NativeSystem.h"
#include "Utf.h"

namespace win32 {
namespace {

template <class T> struct Com {
    T* p = nullptr;
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// COM for the calling thread for as long as a decode takes, whatever the thread had before.
struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope() {
        if (SUCCEEDED(hr))
            CoUninitialize();
    }
};

bool Failed(HRESULT hr, const char* what, std::string& error) {
    if (SUCCEEDED(hr))
        return false;
    error = std::string(what) + ": " + SystemErrorText(static_cast<unsigned long>(hr));
    return true;
}

struct IndexedFormat {
    const GUID* guid;
    int bits;
};
const IndexedFormat kIndexed[] = {
    {&GUID_WICPixelFormat1bppIndexed, 1},
    {&GUID_WICPixelFormat2bppIndexed, 2},
    {&GUID_WICPixelFormat4bppIndexed, 4},
    {&GUID_WICPixelFormat8bppIndexed, 8},
};

bool ReadPalette(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, DecodedImage& out,
                 std::string& error) {
    Com<IWICPalette> palette;
    if (Failed(factory->CreatePalette(&palette), "no palette", error) ||
        Failed(frame->CopyPalette(palette.p), "no palette", error))
        return false;
    UINT count = 0;
    if (Failed(palette->GetColorCount(&count), "no palette", error))
        return false;
    std::vector<WICColor> colours(count);
    UINT got = 0;
    if (count > 0 && Failed(palette->GetColors(count, colours.data(), &got), "no palette", error))
        return false;
    out.palette.clear();
    for (UINT i = 0; i < got; ++i)
        out.palette.push_back(colours[i] & 0x00FFFFFFu); // WIC colours are 0xAARRGGBB
    return true;
}

// Copies the whole source, top row first, into a buffer of `stride` bytes a row.
bool CopyAll(IWICBitmapSource* source, DecodedImage& out, std::string& error) {
    const std::size_t bytes = out.stride * static_cast<std::size_t>(out.height);
    if (bytes > 0xFFFFFFFFu) {
        error = "image too large";
        out.failure = ImageFailure::TooLarge;
        return false;
    }
    out.pixels.reset(new (std::nothrow) std::uint32_t[(bytes + 3) / 4]);
    if (!out.pixels) {
        error = "out of memory for the image";
        out.failure = ImageFailure::TooLarge;
        return false;
    }
    return !Failed(source->CopyPixels(nullptr, static_cast<UINT>(out.stride),
                                      static_cast<UINT>(bytes),
                                      reinterpret_cast<BYTE*>(out.pixels.get())),
                   "cannot decode", error);
}

} // namespace

bool DecodeImageFile(const std::string& path, ImageContainer container, long long maxPixels,
                     DecodedImage& out, std::string& error) {
    ComScope com;
    Com<IWICImagingFactory> factory;
    if (Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory.p)),
               "no image decoder", error))
        return false;
    Com<IWICBitmapDecoder> decoder;
    out.failure = ImageFailure::Unreadable;
    if (Failed(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder),
               "cannot open or decode", error))
        return false;
    out.failure = ImageFailure::Refused;
    GUID kind{};
    if (Failed(decoder->GetContainerFormat(&kind), "cannot decode", error))
        return false;
    const bool bmp = container == ImageContainer::Bmp;
    if (kind != (bmp ? GUID_ContainerFormatBmp : GUID_ContainerFormatJpeg)) {
        error = bmp ? "not a BMP file" : "not a JPEG file";
        return false;
    }
    Com<IWICBitmapFrameDecode> frame;
    if (Failed(decoder->GetFrame(0, &frame), "cannot decode", error))
        return false;
    UINT w = 0, h = 0;
    if (Failed(frame->GetSize(&w, &h), "cannot decode", error))
        return false;
    if (w == 0 || h == 0) {
        error = "bad image size";
        return false;
    }
    if (static_cast<long long>(w) * h > maxPixels) {
        error = "image too large";
        out.failure = ImageFailure::TooLarge;
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);

    WICPixelFormatGUID format{};
    if (Failed(frame->GetPixelFormat(&format), "cannot decode", error))
        return false;
    for (const IndexedFormat& f : kIndexed)
        if (bmp && format == *f.guid) {
            out.layout = PixelLayout::Indexed;
            out.bitsPerPixel = f.bits;
            out.stride = (static_cast<std::size_t>(w) * f.bits + 31) / 32 * 4;
            return ReadPalette(factory.p, frame.p, out, error) && CopyAll(frame.p, out, error);
        }
    if (bmp) {
        error = "indexed pixels read without their palette";
        return false;
    }
    if (format == GUID_WICPixelFormat32bppCMYK) {
        out.layout = PixelLayout::Cmyk;
        out.bitsPerPixel = 32;
        out.stride = static_cast<std::size_t>(w) * 4;
        return CopyAll(frame.p, out, error);
    }
    out.layout = PixelLayout::Bgrx;
    out.bitsPerPixel = 32;
    out.stride = static_cast<std::size_t>(w) * 4;
    if (format == GUID_WICPixelFormat32bppBGR || format == GUID_WICPixelFormat32bppBGRA)
        return CopyAll(frame.p, out, error);
    Com<IWICBitmapSource> converted;
    if (Failed(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.p, &converted),
               "cannot convert the pixels", error))
        return false;
    return CopyAll(converted.p, out, error);
}

} // namespace win32
