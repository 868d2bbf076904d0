// Angle arithmetic shared by the mouse camera and free rotation.
#pragma once

// `kat` + `przyrost` degrees, brought into [0, 360) by whole turns and rounded to single
// precision once, so an angle that keeps turning never loses its precision.
float ObrocKat(float kat, double przyrost);
