// TJPEGImage::LoadFromFile on every backend: the headers are checked here (JpegHeader.h), and
// only a file that passes is handed to the backend's decoder.
#include "Backend.h"
#include "Graphics.h"
#include "ImageFile.h"
#include "JpegHeader.h"

namespace {

TGraphicFault FaultOf(backend::JpegPixels::Failure failure) {
    switch (failure) {
    case backend::JpegPixels::Failure::Unreadable:
        return TGraphicFault::Unreadable;
    case backend::JpegPixels::Failure::TooLarge:
        return TGraphicFault::TooLarge;
    case backend::JpegPixels::Failure::Refused:
        break;
    }
    return TGraphicFault::Refused;
}

} // namespace

void TJPEGImage::LoadFromFile(const String& fileName) {
    JpegFrame frame;
    {
        const ImageFile opened = OpenImageFile(fileName);
        frame = CheckJpegHeader(fileName, opened.file.get(), opened.size);
    }
    backend::JpegPixels decoded;
    if (!backend::DecodeJpeg(fileName, frame.width, frame.height, decoded))
        throw EInvalidGraphic(fileName + ": " + decoded.error, FaultOf(decoded.failure));
    rgba_.reset(decoded.rgba);
    width_ = decoded.width;
    height_ = decoded.height;
}
