// JPEG decoding through WIC: the factory, the file's decoder, its frame and the copy of its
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

// Copies the whole source, 4 bytes a pixel, top row first.
bool CopyAll(IWICBitmapSource* source, DecodedImage& out, std::string& error) {
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(out.height);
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
    return !Failed(source->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(bytes),
                                      reinterpret_cast<BYTE*>(out.pixels.get())),
                   "cannot decode", error);
}

} // namespace

bool DecodeJpegFile(const std::string& path, long long maxPixels, DecodedImage& out,
                    std::string& error) {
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
    if (kind != GUID_ContainerFormatJpeg) {
        error = "not a JPEG file";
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
    if (format == GUID_WICPixelFormat32bppCMYK) {
        out.layout = PixelLayout::Cmyk;
        return CopyAll(frame.p, out, error);
    }
    out.layout = PixelLayout::Bgrx;
    if (format == GUID_WICPixelFormat32bppBGR || format == GUID_WICPixelFormat32bppBGRA)
        return CopyAll(frame.p, out, error);
    Com<IWICBitmapSource> converted;
    if (Failed(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.p, &converted),
               "cannot convert the pixels", error))
        return false;
    return CopyAll(converted.p, out, error);
}

} // namespace win32
