// Numbers and file names as text, as the captions and the texture loader show and test them.
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>

#ifndef _WIN32
#include <locale.h>
#endif

namespace {

#ifdef _WIN32
// On Windows the separator is the user's regional setting; the test layer runs Wine in an
// English locale, whose separator is the point.
#else
// The decimal separator is read from the environment once per process: pin it before any test
// runs, so the expectations hold whatever locale the developer's shell has.
[[maybe_unused]] const int pinnedLocale = setenv("LC_ALL", "C", 1);
#endif

struct FloatCase {
    double value;
    const char* text;
};

TEST(Text, FloatToStrGeneralFormatWith15SignificantDigits) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const FloatCase cases[] = {
        {12.1f, "12.1000003814697"}, // the float's binary value, not 12.1
        {0.0, "0"},
        {-0.0, "0"},
        {360.0, "360"},
        {-10.0, "-10"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"}, // binary noise lies beyond the 15th digit
        {0.00001, "0.00001"},
        {0.0000099, "9.9E-6"},
        {1e-7, "1E-7"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"}, // rounding carries into the exponent
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {1e100, "1E100"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << "for " << c.value;
}

#ifndef _WIN32
// The user's separator reaches our texts while the process's C locale keeps its point. The
// separator is read once per process, so the check runs in a fresh one.
TEST(Text, FloatToStrUsesTheUserLocaleSeparatorOnly) {
    const locale_t polish = newlocale(LC_NUMERIC_MASK, "pl_PL.UTF-8", static_cast<locale_t>(0));
    if (polish == static_cast<locale_t>(0))
        GTEST_SKIP() << "locale pl_PL.UTF-8 is not installed";
    freelocale(polish);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto inPolish = [] {
        setenv("LC_ALL", "pl_PL.UTF-8", 1);
        const String caption = FloatToStr(12.1f) + " " + FloatToStr(1.5e-7);
        char cLocale[16];
        std::snprintf(cLocale, sizeof cLocale, "%.1f", 0.5);
        std::fprintf(stderr, "%s %s\n", caption.c_str(), cLocale);
        std::exit(0);
    };
    EXPECT_EXIT(inPolish(), ::testing::ExitedWithCode(0), "12,1000003814697 1,5E-7 0\\.5");
}
#endif

TEST(Text, IntToStrDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-10), "-10");
    EXPECT_EQ(IntToStr(360), "360");
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
}

TEST(Text, ExtractFileExtFromTheLastDotOfTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"tekstura1.bmp", ".bmp"},
        {"photo.JPG", ".JPG"},
        {"archive.tar.gz", ".gz"},
        {"x.", "."},
        {".hidden", ".hidden"},
        {"noext", ""},
        {"", ""},
        {"a.b/c", ""},
        {"dir.v2/file.jpeg", ".jpeg"},
#ifdef _WIN32
        {"a.b\\c", ""},
        {"C:\\dir.v2\\file.jpeg", ".jpeg"},
#endif
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(ExtractFileExt(name), ext) << "for \"" << name << '"';
}

// A message with a name in it stays one line, whatever the name holds; on Windows a path shows
// the system's own separators, however it was put together.
TEST(Text, ShownPathEscapesControlCharactersAndUsesTheSystemsSeparators){
    const std::pair<std::string, const char*> cases[] = {
        {"tekstury-żółw/tekstura1.bmp",
#ifdef _WIN32
         "tekstury-żółw\\tekstura1.bmp"},
        {"Z:\\tmp\\x/tekstura1.bmp", "Z:\\tmp\\x\\tekstura1.bmp"},
#else
         "tekstury-żółw/tekstura1.bmp"},
#endif
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {std::string("x\x1b[31my\x7f") + std::string(1, '\0'), "x\\x1B[31my\\x7F\\x00"},
    };
for (const auto& [path, shown] : cases)
    EXPECT_EQ(ShownPath(path), shown) << "for \"" << path << '"';
} // namespace

} // namespace
