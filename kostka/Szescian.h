// kostka's cube as plain data: six faces, each with the texture it carries, its normal, and its
// four corners with their texture coordinates. kostka draws it; the benchmarks' plain SDL
// programs include it to draw the same cube with no framework code.
#pragma once

struct TSciana {
    int tekstura; // 0 front and back, 1 left and right, 2 top and bottom
    float normalna[3];
    float st[4][2];
    float wierzcholek[4][3]; // in units of the half edge
};

// t = 0 is the image's top edge (the buffer holds the top row first), so the faces along x
// and z show their image upright and unmirrored from outside.
inline constexpr TSciana kSciany[6] = {
    {0,
     {0, 0, -1},
     {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
     {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
    {0,
     {0, 0, 1},
     {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
     {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
    {1,
     {1, 0, 0},
     {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
     {{1, -1, 1}, {1, 1, 1}, {1, 1, -1}, {1, -1, -1}}},
    {1,
     {-1, 0, 0},
     {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
     {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}},
    {2,
     {0, 1, 0},
     {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
     {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}},
    {2,
     {0, -1, 0},
     {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}},
};
