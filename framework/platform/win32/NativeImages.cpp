// Images through WIC: JPEG decoding (the file's decoder, its frame and the copy of its pixels)
// and PNG encoding (into memory, then into the file), every COM object released by its owner.
#include "NativeImages.h"

#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <new>

#include "NativeSystem.h"
#include "Utf.h"

namespace win32 {
namespace {

// Holds one COM reference and releases it on every way out. Copying is deleted because two owners
// would release the same reference twice. The & operator gives the address of the bare pointer for
// calls that return an object through it; nothing releases an earlier pointer there, so use it
// only while `p` is null.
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
    // A thread that already has COM in the same mode still gets a success code, which must be
    // balanced by CoUninitialize(). A thread in the other mode gets a failure: COM stays usable
    // there, but this scope added no reference and must not take one away.
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~ComScope() {
        if (SUCCEEDED(hr))
            CoUninitialize();
    }
};

// True means failure, so calls can be chained with || and stop at the first one that fails, whose
// text is then what `error` holds. Success leaves `error` untouched.
bool Failed(HRESULT hr, const char* what, std::string& error) {
    if (SUCCEEDED(hr))
        return false;
    error = std::string(what) + ": " + SystemErrorText(static_cast<unsigned long>(hr));
    return true;
}

bool MakeFactory(Com<IWICImagingFactory>& factory, std::string& error) {
    return !Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory.p)),
                   "no Windows Imaging Component", error);
}

// Copies the whole source, 4 bytes a pixel, top row first.
bool CopyAll(IWICBitmapSource* source, DecodedImage& out, std::string& error) {
    // Needs out.width and out.height set, and a source of 4 bytes a pixel. An image of 1000 x 500
    // has a stride of 4000 and 2,000,000 bytes, held in 500,000 words.
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(out.height);
    // CopyPixels takes the size as a 32-bit UINT, and the cast below would cut a larger one short:
    // 32768 x 32768 pixels need 4,294,967,296 bytes, one more than fits.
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

// The rows, top first, as WIC's PNG encoder takes them: blue, green, red (and alpha).
bool EncodePng(IWICImagingFactory* factory, const RgbRows& rows, IStream* out, std::string& error) {
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    // The encoder needs this order: its stream before any frame, and the frame initialised before
    // its size, format and rows. The option bag goes back unchanged, which keeps the encoder's
    // defaults.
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
    // SetPixelFormat writes back the format the encoder will really use, so the answer is compared
    // with the request. The loop below lays its bytes out only for the requested one.
    WICPixelFormatGUID format = wanted;
    if (Failed(frame->SetPixelFormat(&format), "cannot encode", error))
        return false;
    if (format != wanted) {
        error = "the PNG encoder does not take 8-bit colour";
        return false;
    }
    const std::size_t channels = static_cast<std::size_t>(rows.channels);
    const std::size_t stride = static_cast<std::size_t>(rows.width) * channels;
    // One row is converted at a time in a buffer of its own, since the caller's pixels are const
    // and must keep their order.
    std::unique_ptr<BYTE[]> row(new (std::nothrow) BYTE[stride]);
    if (!row) {
        error = "out of memory for the image";
        return false;
    }
    for (int y = 0; y < rows.height; ++y) {
        // With 3 rows stored bottom up, y = 0 reads row 2 and y = 2 reads row 0, so the encoder
        // still gets the top row first.
        const int from = rows.bottomUp ? rows.height - 1 - y : y;
        const unsigned char* in = rows.data + stride * static_cast<std::size_t>(from);
        // Red and blue change places: the bytes 10, 20, 30 become 30, 20, 10. The step is the
        // channel count, which must be 3 or 4 for these offsets to stay within the pixel.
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
    // The frame is committed before the encoder that contains it; the stream holds a complete PNG
    // only after both.
    return !Failed(frame->Commit(), "cannot encode", error) &&
           !Failed(encoder->Commit(), "cannot encode", error);
}

// Writes the bytes into a file made for them (CREATE_NEW: never one that is there already) or
// over the old one; a file left unfinished is removed.
bool WriteWholeFile(const std::string& path, const BYTE* bytes, std::uint64_t size, bool createNew,
                    bool& existed, std::string& error) {
    const std::wstring name = Widen(path);
    // DELETE access is asked for so that the file can later be marked for removal through this
    // handle.
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                    createNew ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Set only for a name already taken under createNew, so the caller can tell that case from
        // other failures.
        existed = createNew && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS);
        error = SystemErrorText(code);
        return false;
    }
    bool written = true;
    for (std::uint64_t done = 0; written && done < size;) {
        // WriteFile counts in 32 bits, so the data goes out in pieces of at most 1 GiB: 2.5 GiB
        // takes pieces of 1, 1 and 0.5 when each is written whole.
        const DWORD part = static_cast<DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes + done, part, &wrote, nullptr)) {
            error = LastErrorText();
            // A write that succeeds with no bytes would repeat this loop for ever, so it ends as a
            // full disk.
            written = false;
        } else if (wrote == 0) {
            error = SystemErrorText(ERROR_DISK_FULL);
            written = false;
        }
        done += wrote;
    }
    // Removed through the handle, so the file removed is the one this call made, whatever
    // another program has done to the name meanwhile.
    FILE_DISPOSITION_INFO removal{TRUE};
    const bool marked =
        !written && SetFileInformationByHandle(file, FileDispositionInfo, &removal, sizeof removal);
    // A failed close also makes the write a failure, but its text does not replace that of an
    // earlier error.
    if (!CloseHandle(file) && written) {
        error = LastErrorText();
        written = false;
    }
    // By name only when the handle could not mark the file, or when the close itself failed. It
    // comes after the close because the file was opened without sharing.
    if (!written && !marked)
        DeleteFileW(name.c_str());
    return written;
}

} // namespace

bool DecodeJpegFile(const std::string& path, long long maxPixels, DecodedImage& out,
                    std::string& error) {
    // Declared before the COM pointers so that it is destroyed after them: they must be released
    // while COM is still initialised.
    ComScope com;
    Com<IWICImagingFactory> factory;
    if (!MakeFactory(factory, error))
        return false;
    Com<IWICBitmapDecoder> decoder;
    // The kind of failure is set ahead of the steps it covers: Unreadable for opening the file,
    // then Refused from there on, until a size limit or lack of memory makes it TooLarge.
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
    // Widened before multiplying: 70000 x 70000 is 4,900,000,000, which would wrap in 32 bits.
    // Exactly `maxPixels` is still accepted.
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
    // Copied as it is, since a conversion here would mix the inks into colours before the caller
    // sees them.
    if (format == GUID_WICPixelFormat32bppCMYK) {
        out.layout = PixelLayout::Cmyk;
        return CopyAll(frame.p, out, error);
    }
    out.layout = PixelLayout::Bgrx;
    // Both already have blue, green and red in the first three bytes, so they are copied directly.
    // Other formats, such as 24-bit colour or 8-bit grey, are first converted to 4 bytes a pixel,
    // as CopyAll() expects.
    if (format == GUID_WICPixelFormat32bppBGR || format == GUID_WICPixelFormat32bppBGRA)
        return CopyAll(frame.p, out, error);
    Com<IWICBitmapSource> converted;
    if (Failed(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.p, &converted),
               "cannot convert the pixels", error))
        return false;
    return CopyAll(converted.p, out, error);
}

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
    // TRUE makes the stream own its memory block and free it on its last release, so the block is
    // only unlocked below, never freed.
    if (Failed(CreateStreamOnHGlobal(nullptr, TRUE, &memory), "no memory for the file", error) ||
        !EncodePng(factory.p, rows, memory.p, error))
        return false;
    // The length comes from the stream, because the block behind it can be larger than what was
    // written.
    STATSTG stat{};
    HGLOBAL global = nullptr;
    if (Failed(memory->Stat(&stat, STATFLAG_NONAME), "cannot encode", error) ||
        Failed(GetHGlobalFromStream(memory.p, &global), "cannot encode", error))
        return false;
    const void* bytes = GlobalLock(global);
    if (!bytes) {
        error = LastErrorText();
        return false;
    }
    // Must finish before the unlock, as `bytes` is valid only while the block is locked.
    const bool written = WriteWholeFile(path, static_cast<const BYTE*>(bytes), stat.cbSize.QuadPart,
                                        createNew, existed, error);
    GlobalUnlock(global);
    return written;
}

} // namespace win32
