// Forms: top-level windows built from a form resource, with a window procedure that every
// message passes through, and the events a form publishes.
#pragma once

#include <cstdint>
#include <functional>

#include "Messages.h"
#include "Types.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

constexpr int DEFAULT_CHARSET = 1;

struct TFontData {
    String Name;
    int Height = 0;
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    int Style = 0;
};

// What a form resource says of the window itself. Width and Height are the outer window
// size; where the window manager draws a frame, the client area is smaller by it.
struct TFormLayout {
    String Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    String Caption;
    TColor Color = clBtnFace;
    TFontData Font;
    bool KeyPreview = false;
    bool OldCreateOrder = false;
    int PixelsPerInch = 96;
    int TextHeight = 13;
};

// A form resource of class T: the layout and the names of T's published event handlers.
template <class T> struct TFormResource {
    TFormLayout Layout;
    void (T::*OnClose)(TObject* Sender, TCloseAction& Action) = nullptr;
    void (T::*OnKeyDown)(TObject* Sender, WORD& Key, TShiftState Shift) = nullptr;
};

class TForm : public TComponent {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Runs once the object is fully constructed, with full virtual dispatch; the factory
    // (TApplication::CreateForm) calls it after loading the resource.
    virtual void AfterConstruction() {}

    // Asking for the handle creates the window (hidden until shown).
    HWND Handle();
    bool HandleAllocated() const { return window_ != nullptr; }

    // Client size in pixels: the drawable size of the window, as its last WM_SIZE reported.
    int ClientWidth() const;
    int ClientHeight() const;
    // Resizes the window so its client area is this many pixels; the window then reports
    // the new size with WM_SIZE through the message loop, and the client size follows it.
    void SetClientSize(int width, int height);
    // The size in pixels of what the window shows now, asked of the window itself: what a
    // frame read back from it covers. 0 x 0 without a window.
    void GetDrawableSize(int& width, int& height) const;

    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);

    const TFormLayout& Layout() const { return layout_; }
    void LoadLayout(const TFormLayout& layout);

    void Show();
    bool Visible() const { return visible_; }
    // Raises OnClose; unless the handler answers caNone, hides the form and, for the main
    // form, ends the application's loop. The form is not destroyed.
    void Close();

    // Sends a message straight to the window procedure and returns its result.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

    TCloseEvent OnClose;
    TKeyEvent OnKeyDown;

  protected:
    // The window procedure: every message of the form passes here. The base version is the
    // default processing (it raises OnKeyDown for key messages); overrides call it first.
    virtual void WndProc(TMessage& message);

  private:
    friend class TApplication;
    // The window, made on first need; null, with what went wrong in `why`, when it cannot be.
    HWND MakeHandle(String& why);

    HWND window_ = nullptr;
    int clientWidth_ = 0, clientHeight_ = 0;
    String caption_;
    TFormLayout layout_;
    bool visible_ = false;
};

// Show a window maximised or restored.
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_RESTORE = 9;
void ShowWindow(HWND window, int command);

// Mouse capture: moves and releases reach the window even outside it.
void SetCapture(HWND window);
void ReleaseCapture();

class TScreen {
  public:
    int Width() const;
    int Height() const;
};
extern TScreen* const Screen;
