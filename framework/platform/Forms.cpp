// Forms and their default message processing, window state and mouse capture.
#include "Forms.h"

#include <algorithm>

#include "Application.h"
#include "Display.h"

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
    display::DestroyWindow(window_);
    Application->FormDestroyed(this);
}

HWND TForm::Handle() {
    if (!window_) {
        window_ = display::CreateWindow(this, layout_, caption_);
        if (window_)
            SDL_GL_GetDrawableSize(window_->sdl, &clientWidth_, &clientHeight_);
    }
    return window_;
}

int TForm::ClientWidth() const {
    return window_ ? clientWidth_ : layout_.Width;
}

int TForm::ClientHeight() const {
    return window_ ? clientHeight_ : layout_.Height;
}

void TForm::SetClientSize(int width, int height) {
    if (!Handle())
        return;
    const float scale = display::PixelScale(window_);
    SDL_SetWindowSize(window_->sdl, std::max(1, static_cast<int>(width / scale)),
                      std::max(1, static_cast<int>(height / scale)));
}

void TForm::SetCaption(const String& caption) {
    caption_ = caption;
    if (window_)
        SDL_SetWindowTitle(window_->sdl, caption_.c_str());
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
    SDL_ShowWindow(window->sdl);
    // The resource gives the outer size; once the window manager has framed the window, take
    // the frame off the client area so the whole window has the size the resource asks for.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window->frameApplied &&
        SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        SDL_SetWindowSize(window->sdl, std::max(1, layout_.Width - left - right),
                          std::max(1, layout_.Height - top - bottom));
        window->frameApplied = true;
    }
}

void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (window_)
        SDL_HideWindow(window_->sdl);
    visible_ = false;
    if (Application->MainForm() == this)
        Application->Terminate();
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
    const Uint32 flags = SDL_GetWindowFlags(window->sdl);
    if (command == SW_MAXIMIZE && !(flags & SDL_WINDOW_MAXIMIZED))
        SDL_MaximizeWindow(window->sdl);
    else if (command == SW_RESTORE && (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        SDL_RestoreWindow(window->sdl);
}

void SetCapture(HWND window) {
    if (window && display::IsVisible())
        SDL_CaptureMouse(SDL_TRUE);
}

void ReleaseCapture() {
    if (display::IsVisible())
        SDL_CaptureMouse(SDL_FALSE);
}

namespace {
SDL_Rect MainDisplayBounds() {
    SDL_Rect r{0, 0, 0, 0};
    if (display::IsOpen())
        SDL_GetDisplayBounds(0, &r);
    return r;
}
} // namespace

int TScreen::Width() const {
    return MainDisplayBounds().w;
}
int TScreen::Height() const {
    return MainDisplayBounds().h;
}

static TScreen theScreen;
TScreen* const Screen = &theScreen;
