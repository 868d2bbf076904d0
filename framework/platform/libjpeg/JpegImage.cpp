// The JPEG decoder on libjpeg-turbo. libjpeg reports a fatal error by calling a handler that
// must not return; ours jumps back into Decode, which holds nothing with a destructor, so the
// jump skips no clean-up. libjpeg's default handler ends the process.
#include "platform/Backend.h"
#include "platform/ImageFile.h"
#include "platform/PixelConversions.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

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

using Failure = backend::JpegPixels::Failure;

struct ErrorManager {
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    Failure fault;
};

struct ProgressMonitor {
    jpeg_progress_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    int maxScans;
};

[[noreturn]] void Fail(j_common_ptr cinfo, const char* why, Failure fault = Failure::Refused) {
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
        err->fault = Failure::TooLarge;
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

// Decodes the whole file into out (red, green, blue, 255, top row first): libjpeg-turbo writes
// the texture's layout itself, so a large image is never copied. On failure returns false with
// the reason in message. No object with a destructor may live here: a libjpeg error jumps back
// to the setjmp below.
bool Decode(std::FILE* file, int checkedWidth, int checkedHeight, backend::JpegPixels* out,
            char (&message)[JMSG_LENGTH_MAX]) {
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo); // so destroying before creation does nothing
    ErrorManager err;
    ProgressMonitor progress;
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = jpeg_std_error(&err.pub);
    err.fault = Failure::Refused;
    err.pub.error_exit = OnError;
    err.pub.output_message = Quiet;
    progress.pub.progress_monitor = OnProgress;
    progress.maxScans = kMaxScans;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete[] out->rgba;
        out->rgba = nullptr;
        out->failure = err.fault;
        std::memcpy(message, err.message, sizeof message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width != static_cast<JDIMENSION>(checkedWidth) ||
        cinfo.image_height != static_cast<JDIMENSION>(checkedHeight))
        Fail(reinterpret_cast<j_common_ptr>(&cinfo), "the file changed while it was read");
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
             Failure::TooLarge);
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

} // namespace

bool backend::DecodeJpeg(const String& path, int width, int height, JpegPixels& out) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
    if (!file) {
        out.error = SysErrorMessage(errno);
        out.failure = JpegPixels::Failure::Unreadable;
        return false;
    }
    char message[JMSG_LENGTH_MAX] = {};
    if (Decode(file.get(), width, height, &out, message))
        return true;
    out.error = message;
    return false;
}
