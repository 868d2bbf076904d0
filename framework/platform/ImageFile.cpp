// Opening an image file for the BMP and JPEG readers alike.
#include "ImageFile.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include "Backend.h"
#include "Text.h"

ImageFile OpenImageFile(const String& fileName) {
    CheckImageFile(fileName);
    ImageFile opened;
    opened.file.reset(backend::OpenForReading(fileName));
    if (!opened.file)
        RefuseImage(fileName, SysErrorMessage(errno).c_str(), TGraphicFault::Unreadable);
    // Asked of the path, as CheckImageFile asks: ftell's long has 32 bits on some 64-bit
    // systems.
    std::error_code error;
    const std::uintmax_t size =
        std::filesystem::file_size(std::filesystem::u8path(fileName), error);
    if (error || size > static_cast<std::uintmax_t>(LLONG_MAX))
        RefuseImage(fileName, "cannot read the file size", TGraphicFault::Unreadable);
    opened.size = static_cast<long long>(size);
    return opened;
}

void RefuseImage(const String& fileName, const char* why, TGraphicFault fault) {
    throw EInvalidGraphic(fileName + ": " + why, fault);
}
