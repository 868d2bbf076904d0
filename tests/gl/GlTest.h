// The GL test layer's fixture: the offscreen display, a dialog recorder, forms made through
// the real factory, and pixel probes read back from the frame.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Lumora.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

struct Piksel {
    int r, g, b;
};

class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes a form of class F through the application's factory and shows it, as a program
    // and its loop do: a hidden form draws no frame.
    template <class F> F* Utworz() {
        F* forma = UtworzUkryta<F>();
        forma->Show();
        return forma;
    }
    // The same form, its window not yet shown.
    template <class F> F* UtworzUkryta() {
        F* forma = nullptr;
        Application->CreateForm(forma);
        formy_.emplace_back(forma);
        // A window whose frame lies inside its outer size has a smaller client area; the tests
        // expect the layout's size, as a window without a frame has it.
        const TFormLayout& uklad = forma->Layout();
        if (forma->ClientWidth() != uklad.Width || forma->ClientHeight() != uklad.Height)
            forma->SetClientSize(uklad.Width, uklad.Height);
        return forma;
    }
    // Destroys a form made by Utworz() before the test ends.
    void Zniszcz(TForm* forma);

    // The pixel at (x, y) of the last frame, y counted from the top.
    static Piksel Odczytaj(int x, int y);
    // The last frame's w x h pixels from its bottom-left corner, 3 bytes each (red, green,
    // blue), the bottom row first.
    static std::vector<unsigned char> KlatkaRgb(int w, int h);
    // Writes the last frame as a PPM next to the test log, for a failing pixel test.
    static void ZapiszKlatke(const std::string& nazwa);
    // Fails the test (or skips it outside CI) when the form got no current GL context.
    static bool MaKontekst(const TLumora* forma);
    // From now on every box is recorded and then stays open for `czas` as a real one does:
    // the loop runs inside the call until it closes.
    void OknaOtwartePrzez(std::chrono::milliseconds czas);

    std::vector<DialogRequest> dialogi;

  private:
    std::vector<std::unique_ptr<TForm>> formy_;
};

// Sends a left or right drag from (x0, y0) through the given points, as the window system does.
void Przeciagnij(TForm* forma, bool lewy, int x0, int y0,
                 const std::vector<std::pair<int, int>>& punkty, bool pusc = true);
