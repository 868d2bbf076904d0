// Forms and their default message processing, the window calls of Forms.h and the screen. The
// native window behind a form is the backend's, registered here under the backend's number;
// the main form and the loop's end are the platform state's.
#include "Forms.h"

#include "Backend.h"
#include "PlatformState.h"
#include "Report.h"

static TScreen theScreen;
TScreen* const Screen = &theScreen;

namespace {

backend::Place PlaceOf(const TFormLayout& layout) {
    return {layout.Left, layout.Top, layout.Width, layout.Height};
}

// 0 x 0 without a display.
void ScreenSizeNow(int& width, int& height) {
    if (Platform().displayOpen)
        backend::ScreenSize(width, height);
}

} // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
    if (window_) {
        Platform().RemoveWindow(window_);
        backend::FreeWindow(window_);
    }
    if (Platform().mainForm == this)
        Platform().mainForm = nullptr;
}

HWND TForm::Handle() {
    String why;
    HWND window = MakeHandle(why);
    if (!window)
        Report(why);
    return window;
}

HWND TForm::MakeHandle(String& why) {
    if (window_)
        return window_;
    if (!Platform().displayOpen) {
        why = "a window was asked for before the display was opened";
        return nullptr;
    }
    String error;
    window_ = backend::NewWindow(PlaceOf(layout_), caption_, error);
    if (!window_) {
        why = "cannot create a window: " + error;
        return nullptr;
    }
    Platform().AddWindow({backend::WindowNumber(window_), window_, this});
    backend::ClientSizeOf(window_, clientWidth_, clientHeight_);
    return window_;
}

int TForm::ClientWidth() const {
    return window_ ? clientWidth_ : layout_.Width;
}

int TForm::ClientHeight() const {
    return window_ ? clientHeight_ : layout_.Height;
}

void TForm::GetDrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_)
        backend::ClientSizeOf(window_, width, height);
}

void TForm::SetClientSize(int width, int height) {
    if (Handle())
        backend::ResizeClient(window_, width, height);
}

void TForm::SetCaption(const String& caption) {
    caption_ = caption;
    if (window_)
        backend::SetTitle(window_, caption_);
}

void TForm::LoadLayout(const TFormLayout& layout) {
    layout_ = layout;
    SetCaption(layout.Caption);
}

void TForm::Show() {
    HWND window = Handle();
    visible_ = true;
    if (!window)
        return;
    backend::Reveal(window, PlaceOf(layout_));
    // Some window systems show a window only with its first frame and ask for no paint
    // before it: the first frame is drawn now, whether or not the form redraws by itself.
    Perform(WM_PAINT, 0, 0);
}

void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (window_)
        backend::Conceal(window_);
    visible_ = false;
    if (Platform().mainForm == this)
        Platform().quitting = true;
}

std::intptr_t TForm::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    TMessage message;
    message.Msg = msg;
    message.WParam = wParam;
    message.LParam = lParam;
    WndProc(message);
    return message.Result;
}

void TForm::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown) {
            WORD key = static_cast<WORD>(message.WParam);
            OnKeyDown(this, key, TShiftState(static_cast<std::uint8_t>(message.LParam & 7)));
            message.WParam = key;
        }
        break;
    case WM_CLOSE:
        Close();
        break;
    case WM_SIZE:
        // The client size is the one the window last reported, as the window system keeps
        // it: a minimised window reports 0 x 0.
        clientWidth_ = static_cast<int>(message.LParam & 0xFFFF);
        clientHeight_ = static_cast<int>((message.LParam >> 16) & 0xFFFF);
        break;
    case WM_SYSCOMMAND:
        // The real window reports its own maximise and restore this way; asking the window
        // for the state it is already in changes nothing.
        if (message.WParam == SC_MAXIMIZE)
            ShowWindow(window_, SW_MAXIMIZE);
        else if (message.WParam == SC_RESTORE)
            ShowWindow(window_, SW_RESTORE);
        break;
    default:
        break;
    }
}

void ShowWindow(HWND window, int command) {
    if (!window)
        return;
    if (command == SW_MAXIMIZE && !backend::IsMaximized(window))
        backend::SetMaximized(window, true);
    else if (command == SW_RESTORE &&
             (backend::IsMaximized(window) || backend::IsMinimized(window)))
        backend::SetMaximized(window, false);
}

void SetCapture(HWND window) {
    if (window && backend::DisplayVisible())
        backend::CaptureMouse(window);
}

void ReleaseCapture() {
    if (backend::DisplayVisible())
        backend::CaptureMouse(nullptr);
}

int TScreen::Width() const {
    int width = 0, height = 0;
    ScreenSizeNow(width, height);
    return width;
}

int TScreen::Height() const {
    int width = 0, height = 0;
    ScreenSizeNow(width, height);
    return height;
}
