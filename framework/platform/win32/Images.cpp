// JPEG files decoded, and PNG files encoded, by the Windows Imaging Component: the decoder's
// file, its frame and the copy of its pixels, converted to the texture's layout as the Linux
// backend's are; the encoder into memory, then into the file. Every COM object is released by
// its owner.
#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include "System.h"
#include "Utf.h"
#include "platform/Backend.h"
#include "platform/PixelConversions.h"
#include "platform/PngEncoder.h"

namespace {

using Failure = backend::JpegPixels::Failure;

enum class PixelLayout {
    Bgrx, // 32-bit words 0x00RRGGBB (bytes blue, green, red, unused)
    Cmyk, // 4 bytes a pixel: cyan, magenta, yellow, black, as stored in the file
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    PixelLayout layout = PixelLayout::Bgrx;
    // new[]: width x height words with no padding, top row first, so it can be adopted.
    std::unique_ptr<std::uint32_t[]> pixels;
    Failure failure = Failure::Refused; // when the decode failed
};

// Pixels for the PNG encoder: `height` rows of `width` pixels of `channels` bytes (3: red,
// green, blue; 4: and alpha), packed one after another, the bottom row first when bottomUp.
struct RgbRows {
    const unsigned char* data = nullptr;
    int width = 0, height = 0, channels = 3;
    bool bottomUp = false;
};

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
    error = std::string(what) + ": " + win32::SystemErrorText(static_cast<unsigned long>(hr));
    return true;
}

bool MakeFactory(Com<IWICImagingFactory>& factory, std::string& error) {
    return !Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory.p)),
                   "no Windows Imaging Component", error);
}

// Copies the whole source, 4 bytes a pixel, top row first.
bool CopyAll(IWICBitmapSource* source, DecodedImage& out, std::string& error) {
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(out.height);
    if (bytes > 0xFFFFFFFFu) {
        error = "image too large";
        out.failure = Failure::TooLarge;
        return false;
    }
    out.pixels.reset(new (std::nothrow) std::uint32_t[(bytes + 3) / 4]);
    if (!out.pixels) {
        error = "out of memory for the image";
        out.failure = Failure::TooLarge;
        return false;
    }
    return !Failed(source->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(bytes),
                                      reinterpret_cast<BYTE*>(out.pixels.get())),
                   "cannot decode", error);
}

// The rows, top first, as WIC's PNG encoder takes them: blue, green, red (and alpha).
bool EncodePng(IWICImagingFactory* factory, const RgbRows& rows, IStream* out, std::string& error) {
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    if (Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "no PNG encoder",
               error) ||
        Failed(encoder->Initialize(out, WICBitmapEncoderNoCache), "cannot encode", error) ||
        Failed(encoder->CreateNewFrame(&frame, &options), "cannot encode", error) ||
        Failed(frame->Initialize(options.p), "cannot encode", error) ||
        Failed(frame->SetSize(static_cast<UINT>(rows.width), static_cast<UINT>(rows.height)),
               "cannot encode", error))
        return false;
    const WICPixelFormatGUID wanted =
        rows.channels == 4 ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    WICPixelFormatGUID format = wanted;
    if (Failed(frame->SetPixelFormat(&format), "cannot encode", error))
        return false;
    if (format != wanted) {
        error = "the PNG encoder does not take 8-bit colour";
        return false;
    }
    const std::size_t channels = static_cast<std::size_t>(rows.channels);
    const std::size_t stride = static_cast<std::size_t>(rows.width) * channels;
    std::unique_ptr<BYTE[]> row(new (std::nothrow) BYTE[stride]);
    if (!row) {
        error = "out of memory for the image";
        return false;
    }
    for (int y = 0; y < rows.height; ++y) {
        const int from = rows.bottomUp ? rows.height - 1 - y : y;
        const unsigned char* in = rows.data + stride * static_cast<std::size_t>(from);
        for (std::size_t x = 0; x < stride; x += channels) {
            row[x] = in[x + 2];
            row[x + 1] = in[x + 1];
            row[x + 2] = in[x];
            if (channels == 4)
                row[x + 3] = in[x + 3];
        }
        if (Failed(frame->WritePixels(1, static_cast<UINT>(stride), static_cast<UINT>(stride),
                                      row.get()),
                   "cannot encode", error))
            return false;
    }
    return !Failed(frame->Commit(), "cannot encode", error) &&
           !Failed(encoder->Commit(), "cannot encode", error);
}

// Writes the bytes into a file made for them (CREATE_NEW: never one that is there already) or
// over the old one; a file left unfinished is removed.
bool WriteWholeFile(const std::string& path, const BYTE* bytes, std::uint64_t size, bool createNew,
                    bool& existed, std::string& error) {
    const std::wstring name = win32::Widen(path);
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                    createNew ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        existed = createNew && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS);
        error = win32::SystemErrorText(code);
        return false;
    }
    bool written = true;
    for (std::uint64_t done = 0; written && done < size;) {
        const DWORD part = static_cast<DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes + done, part, &wrote, nullptr)) {
            error = win32::LastErrorText();
            written = false;
        } else if (wrote == 0) {
            error = win32::SystemErrorText(ERROR_DISK_FULL);
            written = false;
        }
        done += wrote;
    }
    // Removed through the handle, so the file removed is the one this call made, whatever
    // another program has done to the name meanwhile.
    FILE_DISPOSITION_INFO removal{TRUE};
    const bool marked =
        !written && SetFileInformationByHandle(file, FileDispositionInfo, &removal, sizeof removal);
    if (!CloseHandle(file) && written) {
        error = win32::LastErrorText();
        written = false;
    }
    if (!written && !marked)
        DeleteFileW(name.c_str());
    return written;
}

// Decodes the JPEG file in colour, or as CMYK when it holds CMYK or YCCK, refusing one whose
// frame is not `width` x `height`.
bool DecodeFile(const std::string& path, int width, int height, DecodedImage& out,
                std::string& error) {
    ComScope com;
    Com<IWICImagingFactory> factory;
    if (!MakeFactory(factory, error))
        return false;
    Com<IWICBitmapDecoder> decoder;
    out.failure = Failure::Unreadable;
    if (Failed(factory->CreateDecoderFromFilename(win32::Widen(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder),
               "cannot open or decode", error))
        return false;
    out.failure = Failure::Refused;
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
    if (w != static_cast<UINT>(width) || h != static_cast<UINT>(height)) {
        error = "the file changed while it was read";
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

// Encodes the rows with WIC's PNG encoder and writes them to the file: made only when no file
// of that name is there (`existed` says when one was) if createNew, otherwise replaced. False
// with the system's reason in `error` when the encoder fails or the file cannot be made or
// written; a file this call made and could not finish is removed.
bool EncodePngFile(const std::string& path, const RgbRows& rows, bool createNew, bool& existed,
                   std::string& error) {
    existed = false;
    ComScope com;
    Com<IWICImagingFactory> factory;
    if (!MakeFactory(factory, error))
        return false;
    // The whole file is made in memory first: an encoder that fails leaves no file, and an
    // existing one is replaced only by a finished picture.
    Com<IStream> memory;
    if (Failed(CreateStreamOnHGlobal(nullptr, TRUE, &memory), "no memory for the file", error) ||
        !EncodePng(factory.p, rows, memory.p, error))
        return false;
    STATSTG stat{};
    HGLOBAL global = nullptr;
    if (Failed(memory->Stat(&stat, STATFLAG_NONAME), "cannot encode", error) ||
        Failed(GetHGlobalFromStream(memory.p, &global), "cannot encode", error))
        return false;
    const void* bytes = GlobalLock(global);
    if (!bytes) {
        error = win32::LastErrorText();
        return false;
    }
    const bool written = WriteWholeFile(path, static_cast<const BYTE*>(bytes), stat.cbSize.QuadPart,
                                        createNew, existed, error);
    GlobalUnlock(global);
    return written;
}

} // namespace

bool backend::DecodeJpeg(const std::string& path, int width, int height, JpegPixels& out) {
    DecodedImage image;
    if (!DecodeFile(path, width, height, image, out.error)) {
        out.failure = image.failure;
        return false;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(image.pixels.get());
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (image.layout == PixelLayout::Cmyk) {
        // In place: each pixel's 4 bytes of ink become its 4 bytes of colour. WIC hands over
        // plain ink values, 0 for none, whichever way the file stores them.
        CmykToRgba(bytes, bytes, count, false);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char* p = bytes + 4 * i;
            const unsigned char blue = p[0];
            p[0] = p[2];
            p[2] = blue;
            p[3] = 255;
        }
    }
    out.rgba = image.pixels.release();
    out.width = image.width;
    out.height = image.height;
    return true;
}

PngFileResult WritePngFile(const std::string& path, const PngPixels& pixels, PngFileMode mode) {
    PngFileResult result;
    const int channels = pixels.alpha ? 4 : 3;
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        result.reason = "empty image";
        return result;
    }
    // WIC takes a row's size as a 32-bit count.
    if (pixels.width > INT_MAX / channels) {
        result.reason = "image too large";
        return result;
    }
    const RgbRows rows{pixels.data, pixels.width, pixels.height, channels, pixels.bottomUp};
    result.written =
        EncodePngFile(path, rows, mode == PngFileMode::CreateNew, result.existed, result.reason);
    return result;
}
