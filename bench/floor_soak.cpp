// The floor of the soak run: kostka's scene answering kostka's mouse and keys, with plain SDL
// and OpenGL and nothing of ours. Each input changes the same GL state as in kostka (the
// lights 0-7, antialiasing, blending, fog, texturing, the room, the ambient light, the
// projection on a resize), the cube spins on a 10 ms tick, F1 shows SDL's own message box and
// Escape ends it. Whatever memory it gains under the soak's input is the driver's and SDL's.
#include <SDL.h>

#include "floor_scene.h"
#include "floor_window.h"

#include <algorithm>

namespace {

// The GL itself holds the switch's state, so no flag kept here can drift from it.
void Toggle(GLenum state) {
    if (glIsEnabled(state))
        glDisable(state);
    else
        glEnable(state);
}

// The pose is in two parts: view holds the settled one, the drag fields what the drag in progress
// adds. Draw sums them and Release folds the second into the first.
struct Floor {
    FloorWindow window;
    GLuint textures[3] = {0, 0, 0};
    FloorView view;
    float spinPhi = 10, spinTheta = 1; // tenths of a degree a tick, as kostka starts
    bool spinning = true;
    bool maximised = false;
    int pressX = 0, pressY = 0, lastX = 0, lastY = 0;
    float dragPhi = 0, dragTheta = 0, dragX = 0, dragY = 0;

    // The viewport is in pixels, which on a high-DPI display differ from window units, hence the
    // drawable size. This runs the lighting setup too, so lights 1 and 4 and blending come back on
    // if a key had switched them off.
    void SetUp() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window.window, &w, &h);
        SetUpFloorProjection(w, h, view.ambient);
    }

    void Draw() {
        // The drag is added to a copy, so drawing repeatedly during one drag does not add it
        // twice.
        FloorView shown = view;
        shown.phi += dragPhi;
        shown.theta += dragTheta;
        shown.x += dragX;
        shown.y += dragY;
        DrawFloorFrame(shown, textures);
        SDL_GL_SwapWindow(window.window);
    }

    void Ambient(float step) {
        // A step past either end is held there: 0.995 + 0.01 becomes 1.
        view.ambient = std::clamp(view.ambient + step, 0.0f, 1.0f);
        SetUpFloorLighting(view.ambient);
    }

    // False once the floor is to end.
    bool Key(const SDL_KeyboardEvent& key) {
        const SDL_Keycode k = key.keysym.sym;
        if (k == SDLK_ESCAPE)
            return false;
        if (k == SDLK_RETURN) {
            maximised = !maximised;
            if (maximised)
                SDL_MaximizeWindow(window.window);
            else
                SDL_RestoreWindow(window.window);
            // If the window takes its new size only later, the size-changed event in main sets the
            // projection again.
            SetUp();
        } else if (k == SDLK_F1) {
            // The box blocks until it is dismissed, so the cube does not tick meanwhile.
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "floor_soak",
                                     "kostka's scene, plain SDL and OpenGL", window.window);
        } else if (!(key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT))) {
            PlainKey(k);
        }
        Draw();
        return true;
    }

    void PlainKey(SDL_Keycode k) {
        if (k >= SDLK_0 && k <= SDLK_7) {
            // GL numbers its lights consecutively, as SDL does the digit keys, so 3 toggles
            // GL_LIGHT0 + 3.
            Toggle(GL_LIGHT0 + (k - SDLK_0));
            return;
        }
        switch (k) {
        case SDLK_a: {
            // One switch decides for all three, so they end up alike even if they differed before.
            const bool on = !glIsEnabled(GL_POINT_SMOOTH);
            for (GLenum s : {GL_POINT_SMOOTH, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH})
                on ? glEnable(s) : glDisable(s);
            break;
        }
        case SDLK_b:
            Toggle(GL_BLEND);
            break;
        case SDLK_m:
            Toggle(GL_FOG);
            break;
        case SDLK_n:
            view.room = !view.room;
            break;
        case SDLK_t:
            view.texturing = !view.texturing;
            break;
        case SDLK_q:
            spinning = !spinning;
            // Resuming returns to the starting speed, not to the one a drag had left.
            spinPhi = spinning ? 10 : 0;
            spinTheta = spinning ? 1 : 0;
            break;
        case SDLK_EQUALS:
            Ambient(0.01f);
            break;
        case SDLK_MINUS:
            Ambient(-0.01f);
            break;
        case SDLK_LEFT:
            view.x -= 0.1f;
            break;
        case SDLK_RIGHT:
            view.x += 0.1f;
            break;
        case SDLK_UP:
            view.y += 0.1f;
            break;
        case SDLK_DOWN:
            view.y -= 0.1f;
            break;
        default:
            break;
        }
    }

    void Press(const SDL_MouseButtonEvent& b) {
        // Both anchors start at the press, so the first motion is measured from there. With the
        // speed zeroed, a click without motion leaves the cube at rest.
        pressX = lastX = b.x;
        pressY = lastY = b.y;
        spinPhi = spinTheta = 0;
        spinning = false;
    }

    void Move(const SDL_MouseMotionEvent& m) {
        // The state must equal one button's mask, so with two buttons held neither branch runs.
        if (m.state == SDL_BUTTON_LMASK) {
            // The turn is the whole distance since the press, replaced at each event and not
            // summed: 50 pixels give 10 degrees.
            dragPhi = (m.x - pressX) / 5.0f;
            dragTheta = (m.y - pressY) / 5.0f;
            // The spin is this event's step alone, in tenths of a degree a tick: 8 pixels give 0.8
            // degrees a tick.
            spinPhi = static_cast<float>(m.x - lastX);
            spinTheta = static_cast<float>(m.y - lastY);
            lastX = m.x;
            lastY = m.y;
        } else if (m.state == SDL_BUTTON_RMASK) {
            dragX = (m.x - pressX) / 75.0f;
            // Window y grows downwards and the scene's upwards, hence the minus; 75 pixels move
            // the cube one unit.
            dragY = -(m.y - pressY) / 75.0f;
        } else {
            return;
        }
        Draw();
    }

    // A left release leaves the cube spinning at the drag's last step.
    void Release(const SDL_MouseButtonEvent& b) {
        // Folding the drag in and then clearing it leaves the sum unchanged, so the cube does not
        // jump and no redraw is needed.
        view.phi += dragPhi;
        view.theta += dragTheta;
        view.x += dragX;
        view.y += dragY;
        dragPhi = dragTheta = dragX = dragY = 0;
        if (b.button == SDL_BUTTON_LEFT)
            spinning = spinPhi != 0 || spinTheta != 0;
    }

    void Tick() {
        // The default speed of 10 becomes 1 degree a tick.
        view.phi += spinPhi * 0.1f;
        view.theta += spinTheta * 0.1f;
        Draw();
    }
};

} // namespace

int main() {
    Floor f;
    if (!OpenFloorWindow("floor_soak", f.window))
        return 1;
    glGenTextures(3, f.textures);
    if (!LoadFloorTextures(f.textures))
        return 1;
    f.SetUp();
    f.Draw();
    Uint32 nextTick = SDL_GetTicks() + 10;
    for (bool running = true; running;) {
        const Uint32 now = SDL_GetTicks();
        // The 64-bit difference can go negative, where Uint32 would wrap to a huge wait: a tick
        // due at 1010 with now at 1013 gives -3, held at 0. At rest, -1 selects the wait without a
        // timeout, so the program sleeps until an event.
        const int wait =
            f.spinning ? static_cast<int>(std::max<Sint64>(0, Sint64{nextTick} - now)) : -1;
        SDL_Event e;
        const bool got = wait < 0 ? SDL_WaitEvent(&e) == 1 : SDL_WaitEventTimeout(&e, wait) == 1;
        if (got) {
            switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_KEYDOWN:
                running = f.Key(e.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
                f.Press(e.button);
                break;
            case SDL_MOUSEBUTTONUP:
                f.Release(e.button);
                break;
            case SDL_MOUSEMOTION:
                f.Move(e.motion);
                break;
            case SDL_MOUSEWHEEL:
                // Scaling keeps the step in proportion to the distance: 10 goes to 11 or 9.
                f.view.distance *= e.wheel.y > 0 ? 1.1f : 0.9f;
                f.Draw();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    f.SetUp();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    f.Draw();
                break;
            default:
                break;
            }
        }
        // This is checked after events as well as timeouts, so a stream of mouse motion cannot
        // hold the spin back.
        if (f.spinning && SDL_TICKS_PASSED(SDL_GetTicks(), nextTick)) {
            f.Tick();
            // The next tick counts from the end of this one, so a slow frame is not followed by a
            // burst of ticks.
            nextTick = SDL_GetTicks() + 10;
        }
    }
    // The textures go while their context still exists, and the context before its window.
    glDeleteTextures(3, f.textures);
    SDL_GL_DeleteContext(f.window.context);
    SDL_DestroyWindow(f.window.window);
    SDL_Quit();
    return 0;
}
