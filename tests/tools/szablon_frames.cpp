// szablon's still frames as the native build draws them, for the web layer to hold the
// browser's frames against: the room, the room in fog, and the room with each light switched.
//   szablon_frames DIR   writes DIR/scenes.txt, a line a scene: its name and the keys pressed
//                        from the start (pressed again, they undo it), and DIR/NAME.ppm, the
//                        scene's frame (binary PPM, the top row first)
// It draws in the environment the backend gives its GL tests (SDL's offscreen driver here).
#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GlTestEnvironment.h"
#include "Unit1.h"
#include "platform/Application.h"
#include "platform/Messages.h"

namespace {

struct Scene {
    std::string name;
    std::string keys; // virtual keys: the characters of the keys' labels
};

std::vector<Scene> Scenes() {
    std::vector<Scene> scenes = {{"pokoj", "N"}, {"pokoj-mgla", "NM"}};
    for (char light = '0'; light <= '7'; ++light)
        scenes.push_back({std::string("pokoj-swiatlo-") + light, std::string("N") + light});
    return scenes;
}

void Press(const std::string& keys) {
    for (const char key : keys)
        Form1->Perform(WM_KEYDOWN, static_cast<unsigned char>(key), 0);
}

bool WriteFrame(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    glFinish();
    glReadBuffer(LUMORA_GL_TEST_READ_BUFFER);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    bool written = true;
    for (int y = height - 1; y >= 0; --y) // GL's rows start at the bottom
        written = written && std::fwrite(rgb.data() + y * row, 1, row, file) == row;
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: szablon_frames DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    SetGlTestEnvironment();
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const Exception& e) {
        std::fprintf(stderr, "szablon_frames: %s\n", e.what());
        return 1;
    }
    Form1->Show();
    Application->Turn(TTurnWait::NoWait);
    std::FILE* list = std::fopen((dir + "/scenes.txt").c_str(), "w");
    if (!list) {
        std::perror(dir.c_str());
        return 1;
    }
    for (const Scene& scene : Scenes()) {
        Press(scene.keys);
        Form1->Rysuj();
        const std::string path = dir + "/" + scene.name + ".ppm";
        if (!WriteFrame(path, Form1->ClientWidth(), Form1->ClientHeight())) {
            std::perror(path.c_str());
            return 1;
        }
        Press(scene.keys);
        std::fprintf(list, "%s %s\n", scene.name.c_str(), scene.keys.c_str());
    }
    std::fclose(list);
    Application->Shutdown();
    return 0;
}
