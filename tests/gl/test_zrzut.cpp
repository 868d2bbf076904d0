// The screenshot key F12: the PNG file holds the frame that is on screen, a taken name is
// never overwritten, and a folder that cannot be written to gives one line and no file.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "../CzytajPng.h"
#include "GlTest.h"
#include "TestForms.h"

namespace {

namespace fs = std::filesystem;

// The test has one thread, as the framework does, so localtime's shared result is safe here.
std::string NazwaZSekundy(std::time_t czas) {
    char tekst[64];
    std::strftime(tekst, sizeof tekst, "lumora-%Y%m%d-%H%M%S", std::localtime(&czas));
    return tekst;
}

// Each test works in a fresh current folder of its own.
class ZrzutTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        poprzedni = fs::current_path();
        folder = fs::temp_directory_path() / ("lumora-zrzut-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(poprzedni);
        fs::remove_all(folder);
        GlTest::TearDown();
    }
    std::vector<std::string> Pliki() const {
        std::vector<std::string> nazwy;
        for (const auto& p : fs::directory_iterator(folder))
            nazwy.push_back(p.path().filename().string());
        std::sort(nazwy.begin(), nazwy.end());
        return nazwy;
    }
    fs::path poprzedni, folder;
};

} // namespace

TEST_F(ZrzutTest, TheSavedFileHoldsTheFrameOnScreen) {
    auto* f = Utworz<TFormaDemoTestowa>();
    ASSERT_TRUE(MaKontekst(f));
    f->Phi = 30; // an asymmetric picture, so a flipped or shifted copy would differ
    ::testing::internal::CaptureStdout();
    f->Perform(WM_KEYDOWN, VK_F12, 0);
    const std::string wyjscie = ::testing::internal::GetCapturedStdout();

    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        wyjscie, m, std::regex(R"(^Zapisano zrzut ekranu (lumora-\d{8}-\d{6}\.png)\n$)")))
        << wyjscie;
    ASSERT_EQ(Pliki(), std::vector<std::string>{m[1].str()});
    const PngOdczytany png = CzytajPng(m[1].str());
    ASSERT_TRUE(png.ok) << png.blad;
    ASSERT_EQ(png.kanaly, 3);
    ASSERT_EQ(png.szerokosc, f->ClientWidth());
    ASSERT_EQ(png.wysokosc, f->ClientHeight());

    const int w = png.szerokosc, h = png.wysokosc;
    const std::vector<unsigned char> ekran = KlatkaRgb(w, h);
    int rozne = 0, czerwone = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; x += 3) {
            const unsigned char* e = &ekran[(static_cast<std::size_t>(h - 1 - y) * w) * 3 + x];
            const unsigned char* p = &png.piksele[(static_cast<std::size_t>(y) * w) * 3 + x];
            rozne += e[0] != p[0] || e[1] != p[1] || e[2] != p[2];
            czerwone += p[0] > 100 && p[1] < 60;
        }
    EXPECT_EQ(rozne, 0);
    EXPECT_GT(czerwone, 100) << "the marker is missing from the picture";
}

TEST_F(ZrzutTest, ATakenNameGetsANumberAndTheEarlierFileStays) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    // Every name the next seconds can give is taken.
    const std::time_t teraz = std::time(nullptr);
    for (int s = 0; s < 3; ++s)
        std::ofstream(NazwaZSekundy(teraz + s) + ".png") << "earlier";
    ::testing::internal::CaptureStdout();
    f->Perform(WM_KEYDOWN, VK_F12, 0);
    f->Perform(WM_KEYDOWN, VK_F12, 0);
    const std::string wyjscie = ::testing::internal::GetCapturedStdout();

    const std::vector<std::string> pliki = Pliki();
    ASSERT_EQ(pliki.size(), 5u) << wyjscie;
    int numerowane = 0;
    for (const std::string& p : pliki) {
        if (std::regex_match(p, std::regex(R"(lumora-\d{8}-\d{6}-[23]\.png)"))) {
            ++numerowane;
            EXPECT_NE(wyjscie.find(p), std::string::npos) << wyjscie;
            EXPECT_TRUE(CzytajPng(p).ok) << p;
        } else {
            EXPECT_EQ(fs::file_size(p), 7u) << p << " was overwritten";
        }
    }
    EXPECT_EQ(numerowane, 2);
}

TEST_F(ZrzutTest, AFolderThatCannotBeWrittenToGivesOneLine) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows does not let the current folder be removed, and under Wine as root "
                    "every other folder can be written to: the Windows e2e test removes it "
                    "from outside";
#endif
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    // A current folder that no longer exists refuses new files even to root.
    fs::remove(folder);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    f->Perform(WM_KEYDOWN, VK_F12, 0);
    const std::string wyjscie = ::testing::internal::GetCapturedStdout();
    const std::string bledy = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(wyjscie, "");
    EXPECT_TRUE(
        std::regex_match(bledy, std::regex("Nie udało się zapisać zrzutu ekranu w folderze .*: "
                                           "No such file or directory\n")))
        << bledy;
    EXPECT_TRUE(dialogi.empty()) << "the line has a standard error to go to: no box";
    const int klatki = f->klatki;
    f->Rysuj(); // the form goes on drawing
    EXPECT_EQ(f->klatki, klatki + 1);
}

TEST_F(ZrzutTest, APictureIsNeverLargerThanTheWindow) {
    auto* f = Utworz<TFormaDemoTestowa>();
    ASSERT_TRUE(MaKontekst(f));
    int w = 0, h = 0;
    f->GetDrawableSize(w, h);
    ASSERT_GT(w, 0);
    // A size report the window never made (a message sent by hand) must not make the picture,
    // and the memory it takes, as large as the report.
    f->Perform(WM_SIZE, 0, MakeSizeParam(40000, 30000));
    ::testing::internal::CaptureStdout();
    f->Perform(WM_KEYDOWN, VK_F12, 0);
    const std::string wyjscie = ::testing::internal::GetCapturedStdout();
    const std::vector<std::string> pliki = Pliki();
    ASSERT_EQ(pliki.size(), 1u) << wyjscie;
    const PngOdczytany png = CzytajPng(pliki[0]);
    ASSERT_TRUE(png.ok) << png.blad;
    EXPECT_EQ(png.szerokosc, w);
    EXPECT_EQ(png.wysokosc, h);
}
