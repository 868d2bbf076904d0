// The PNG writer, libpng's on Linux and the system encoder's on Windows: pixels come back as
// written in both formats and row orders, an existing file is kept or replaced as asked, and
// failures are values with the system's reason on one line and leave no file.
#include "ZapisPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../CzytajPng.h"

namespace {

namespace fs = std::filesystem;

class ZapisPngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("lumora-png-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Plik(const char* nazwa) const { return (folder / nazwa).string(); }
    fs::path folder;
};

// The system's words for a folder that is not there: strerror's on POSIX; on Windows the
// text of FormatMessage, in the user's language, so only its code (ERROR_PATH_NOT_FOUND) is
// known beforehand.
#ifdef _WIN32
constexpr const char* kBrakFolderu = "(0x00000003)";
#else
constexpr const char* kBrakFolderu = "No such file or directory";
#endif

bool JedenWiersz(const std::string& tekst) {
    return !tekst.empty() && tekst.find_first_of("\r\n") == std::string::npos;
}

// 3 x 2 pixels whose bytes all differ, so a swapped channel, row or column shows.
std::vector<unsigned char> Wzor(int kanaly) {
    std::vector<unsigned char> p(3 * 2 * kanaly);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<unsigned char>(10 + 9 * i);
    return p;
}

} // namespace

TEST_F(ZapisPngTest, PixelsComeBackInBothFormatsAndRowOrders) {
    struct Przypadek {
        TFormatPikseli format;
        bool odDolu;
    };
    for (const Przypadek& c : {Przypadek{TFormatPikseli::RGB, false},
                               {TFormatPikseli::RGB, true},
                               {TFormatPikseli::RGBA, false},
                               {TFormatPikseli::RGBA, true}}) {
        const int kanaly = static_cast<int>(c.format);
        SCOPED_TRACE(std::to_string(kanaly) + (c.odDolu ? " channels, bottom up" : " channels"));
        const std::vector<unsigned char> wzor = Wzor(kanaly);
        const std::string plik = Plik("obraz.png");
        ASSERT_TRUE(ZapiszPng(plik, {wzor.data(), 3, 2, c.format, c.odDolu}));
        const PngOdczytany png = CzytajPng(plik);
        ASSERT_TRUE(png.ok) << png.blad;
        EXPECT_EQ(png.szerokosc, 3);
        EXPECT_EQ(png.wysokosc, 2);
        EXPECT_EQ(png.kanaly, kanaly);
        std::vector<unsigned char> oczekiwane = wzor;
        if (c.odDolu) // the file holds the top row first
            std::swap_ranges(oczekiwane.begin(), oczekiwane.begin() + 3 * kanaly,
                             oczekiwane.begin() + 3 * kanaly);
        EXPECT_EQ(png.piksele, oczekiwane);
    }
}

TEST_F(ZapisPngTest, AnExistingFileIsKeptOrReplacedAsAsked) {
    const std::string plik = Plik("jest.png");
    std::ofstream(plik) << "earlier work";
    const std::vector<unsigned char> wzor = Wzor(3);
    const TObrazPikseli obraz{wzor.data(), 3, 2, TFormatPikseli::RGB, false};

    const TWynikZapisu nowy = ZapiszPng(plik, obraz, TTrybZapisu::TylkoNowy);
    EXPECT_FALSE(nowy);
    EXPECT_TRUE(nowy.Istnieje);
    EXPECT_EQ(fs::file_size(plik), 12u); // untouched

    EXPECT_TRUE(ZapiszPng(plik, obraz, TTrybZapisu::Nadpisz));
    EXPECT_TRUE(CzytajPng(plik).ok);
}

TEST_F(ZapisPngTest, FailuresGiveAReasonAndLeaveNoFile) {
    const std::vector<unsigned char> wzor = Wzor(4);
    const std::string wBrakujacym = Plik("brak/obraz.png");
    const TWynikZapisu brakFolderu = ZapiszPng(wBrakujacym, {wzor.data(), 3, 2});
    EXPECT_FALSE(brakFolderu);
    EXPECT_FALSE(brakFolderu.Istnieje);
    EXPECT_NE(brakFolderu.Powod.find(kBrakFolderu), std::string::npos) << brakFolderu.Powod;
    EXPECT_TRUE(JedenWiersz(brakFolderu.Powod)) << brakFolderu.Powod;
#ifndef _WIN32
    EXPECT_EQ(brakFolderu.Blad, ENOENT); // libpng's writer says which errno it had
#endif

    // A folder in the way of the file.
    fs::create_directory(Plik("katalog.png"));
    const TWynikZapisu katalog = ZapiszPng(Plik("katalog.png"), {wzor.data(), 3, 2});
    EXPECT_FALSE(katalog);
    EXPECT_TRUE(JedenWiersz(katalog.Powod)) << katalog.Powod;

    const std::string pusty = Plik("pusty.png");
    const TWynikZapisu bezPikseli = ZapiszPng(pusty, {wzor.data(), 0, 2});
    EXPECT_FALSE(bezPikseli);
    EXPECT_TRUE(JedenWiersz(bezPikseli.Powod)) << bezPikseli.Powod;
    EXPECT_FALSE(ZapiszPng(pusty, {nullptr, 3, 2}));
    EXPECT_FALSE(fs::exists(pusty));
}

// A full disk: libpng or the final flush fails after the file was made, and it is removed.
TEST_F(ZapisPngTest, AWriteThatFailsHalfwayRemovesTheFile) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // /dev/full takes no data; as a path it cannot be removed by the writer, so a link to it
    // stands for a file whose contents cannot be written.
    const std::string plik = Plik("pelny.png");
    fs::create_symlink("/dev/full", plik);
    const std::vector<unsigned char> wzor = Wzor(4);
    const TWynikZapisu wynik = ZapiszPng(plik, {wzor.data(), 3, 2});
    EXPECT_FALSE(wynik);
    // The system's reason, not libpng's "Write Error".
    EXPECT_EQ(wynik.Blad, ENOSPC);
    EXPECT_EQ(wynik.Powod, std::strerror(ENOSPC));
    EXPECT_FALSE(fs::exists(fs::symlink_status(plik)));
}
