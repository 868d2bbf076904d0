// The pixel format every Lumora window asks for, in plain numbers: TLumora::UstawFormatPikseli
// asks the platform for it, and the benchmarks' plain SDL programs open their windows with it.
// Data only, so that a program with no framework code can include it.
#pragma once

struct TFormatOkna {
    int BityKoloru; // RGBA, the same number for each of the four channels
    int BityGlebi;
    bool PodwojnyBufor;
};

inline constexpr TFormatOkna kFormatOkna{32, 16, true};
