// TJPEGImage: JPEG files decoded by libjpeg-turbo. libjpeg reports a fatal error by calling a
// handler that must not return; ours jumps back into Decode, which holds nothing with a
// destructor, so the jump skips no clean-up. libjpeg's default handler ends the process.
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/PixelConversions.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include <jpeglib.h>

#include <jerror.h>

namespace {

// A progressive file keeps all its coefficients until its last scan: 64 of 2 bytes for each
// 8 x 8 block of every component, 2 bytes a pixel for a full-size one. libjpeg may take that
// for the file at hand and this much besides for its rows and tables, so every image within
// the pixel cap decodes (2^28 pixels in four full-size components come to 2 GiB), and a
// header can make it hold no more than its own image size calls for.
constexpr long long kDecoderWorkingMemory = 64LL << 20;
// Real progressive files have about ten scans; thousands of tiny ones would each pass over
// the whole image. A scan costs a few bytes however large the image, so a large image is
// allowed fewer: 2^26 block visits in all, a fraction of a second, but never fewer than 32
// scans, more than any real file has.
constexpr int kMaxScans = 250;
constexpr int kMinScans = 32;
constexpr long long kScanBlockBudget = 1LL << 26;
// Images up to this many pixels decode in well under a second whatever the file holds.
constexpr long long kSmallImagePixels = 1LL << 22;

struct ErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    TGraphicFault fault;
};

struct ProgressMonitor {
    jpeg_progress_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    int maxScans;
};

struct Decoded {
    int width = 0;
    int height = 0;
    unsigned int* rgba = nullptr; // new[]; owned by the caller once Decode returns true
    TGraphicFault fault = TGraphicFault::Refused; // why Decode returned false
};

[[noreturn]] void Fail(j_common_ptr cinfo, const char* why,
                       TGraphicFault fault = TGraphicFault::Refused) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", why);
    err->fault = fault;
    std::longjmp(err->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Past the decoder's memory bound: an image too large to decode here.
    if (cinfo->err->msg_code == JERR_OUT_OF_MEMORY)
        err->fault = TGraphicFault::TooLarge;
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, for one) are not fatal and not printed.
void Quiet(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
    const int limit = reinterpret_cast<ProgressMonitor*>(cinfo->progress)->maxScans;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > limit)
        Fail(cinfo, "too many scans");
}

long long BlocksInImage(j_decompress_ptr cinfo) {
    long long blocks = 0;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info* c = &cinfo->comp_info[i];
        blocks += static_cast<long long>(c->width_in_blocks) * c->height_in_blocks;
    }
    return blocks;
}

// The memory libjpeg may use for this file: its coefficients, as libjpeg keeps them in rows
// of whole sampling units, and the working memory.
long DecoderMemory(j_decompress_ptr cinfo) {
    long long bytes = kDecoderWorkingMemory;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info* c = &cinfo->comp_info[i];
        const auto roundUp = [](long long n, long long unit) {
            return (n + unit - 1) / unit * unit;
        };
        bytes += roundUp(c->width_in_blocks, c->h_samp_factor) *
                 roundUp(c->height_in_blocks, c->v_samp_factor) *
                 static_cast<long long>(sizeof(JBLOCK));
    }
    return bytes < LONG_MAX ? static_cast<long>(bytes) : LONG_MAX;
}

int MaxScans(long long blocks) {
    const long long scans = kScanBlockBudget / (blocks > 0 ? blocks : 1);
    return static_cast<int>(scans < kMinScans ? kMinScans : scans > kMaxScans ? kMaxScans : scans);
}

// Huffman-coded data takes at least one bit for each block of a progressive DC scan and two
// (a DC difference and an end of block) for each block of a sequential one, and every
// component has its blocks coded, in the first scan or a later one. A file shorter than that
// for the size it claims is refused before anything is allocated for it. A progressive file
// may not begin with an AC scan, whose end-of-band runs cost next to nothing. Arithmetic
// coding has no such floor: a flat image takes a few hundred bytes at any size. Small images
// are decoded whatever their length; a large one needs a bit for every 4 blocks, less than
// half of what a checkerboard of 64-pixel squares takes.
void CheckDataSize(j_decompress_ptr cinfo, long long fileSize) {
    const long long blocks = BlocksInImage(cinfo);
    long long bits;
    if (cinfo->arith_code) {
        if (static_cast<long long>(cinfo->image_width) * cinfo->image_height <= kSmallImagePixels)
            return;
        bits = blocks / 4;
    } else {
        if (cinfo->progressive_mode && cinfo->Ss != 0)
            Fail(reinterpret_cast<j_common_ptr>(cinfo), "progressive file without a DC scan first");
        bits = blocks * (cinfo->progressive_mode ? 1 : 2);
    }
    if (bits / 8 > fileSize)
        Fail(reinterpret_cast<j_common_ptr>(cinfo), "file too short for its image size");
}

// Decodes the whole file into out (red, green, blue, 255, top row first): libjpeg-turbo writes
// the texture's layout itself, so a large image is never copied. On failure returns
// false with the reason in message. No object with a destructor may live here: a libjpeg
// error jumps back to the setjmp below.
bool Decode(std::FILE* file, Decoded* out, char (&message)[JMSG_LENGTH_MAX]) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) {
        std::snprintf(message, sizeof message, "cannot read the file size");
        out->fault = TGraphicFault::Unreadable;
        return false;
    }
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo); // so destroying before creation does nothing
    ErrorManager err;
    ProgressMonitor progress;
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = jpeg_std_error(&err.pub);
    err.fault = TGraphicFault::Refused;
    err.pub.error_exit = OnError;
    err.pub.output_message = Quiet;
    progress.pub.progress_monitor = OnProgress;
    progress.maxScans = kMaxScans;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete[] out->rgba;
        out->rgba = nullptr;
        out->fault = err.fault;
        std::memcpy(message, err.message, sizeof message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > MaxGraphicPixels)
        Fail(reinterpret_cast<j_common_ptr>(&cinfo), "image too large", TGraphicFault::TooLarge);
    CheckDataSize(&cinfo, info.st_size);
    cinfo.mem->max_memory_to_use = DecoderMemory(&cinfo);
    progress.maxScans = MaxScans(BlocksInImage(&cinfo));

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA; // the same colours as JCS_RGB
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);

    const JDIMENSION width = cinfo.output_width;
    out->rgba =
        new (std::nothrow) unsigned int[static_cast<std::size_t>(width) * cinfo.output_height];
    if (!out->rgba)
        Fail(reinterpret_cast<j_common_ptr>(&cinfo), "out of memory for the image",
             TGraphicFault::TooLarge);
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* row = reinterpret_cast<unsigned char*>(
            out->rgba + static_cast<std::size_t>(width) * cinfo.output_scanline);
        JSAMPROW target = cmyk ? cmykRow[0] : row;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            Fail(reinterpret_cast<j_common_ptr>(&cinfo), "no scan line decoded");
        if (cmyk)
            CmykToRgba(cmykRow[0], row, width, cinfo.saw_Adobe_marker != 0);
    }
    jpeg_finish_decompress(&cinfo);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(cinfo.output_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

void TJPEGImage::LoadFromFile(const String& fileName) {
    CheckImageFile(fileName);
    std::unique_ptr<std::FILE, FileCloser> file(backend::OpenForReading(fileName));
    if (!file)
        throw EInvalidGraphic(fileName + ": " + SysErrorMessage(errno), TGraphicFault::Unreadable);
    Decoded decoded;
    char message[JMSG_LENGTH_MAX] = {};
    if (!Decode(file.get(), &decoded, message))
        throw EInvalidGraphic(fileName + ": " + message, decoded.fault);
    rgba_.reset(decoded.rgba);
    width_ = decoded.width;
    height_ = decoded.height;
}
