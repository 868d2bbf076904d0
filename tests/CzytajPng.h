// Test helper: a PNG file read back as 8-bit rows, top row first. The reader is our own, with
// its own inflate: the Windows build has no libpng or zlib, and so every platform's tests read
// every writer's files (libpng's, the system encoder's) the same way. It takes what the writers
// make, 8-bit RGB and RGBA without interlacing, and checks every chunk's CRC, the zlib stream's
// Adler-32 and that the pixel data is exactly as long as the image needs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads a whole PNG file into memory, walks its chunks to the end chunk while joining the pixel
// data, inflates that data and then undoes the row filters into the result. CzytajPng drives the
// steps. Inflate passes one bit reader through the block functions, so each continues at the exact
// bit where the previous one stopped. The inflated size is worked out from the header first and
// serves as a hard limit on output. Row filters are undone from the top down, because a row is
// predicted from the finished one above it. A refusal at any step returns a fresh result holding
// just the reason.
struct PngOdczytany {
    // Set as the last step of a successful read, so the other fields count only when it is true.
    bool ok = false;
    std::string blad; // why the file was refused
    int szerokosc = 0, wysokosc = 0;
    int kanaly = 0; // 3: RGB, 4: RGBA, as the file holds them
    std::vector<unsigned char> piksele;
};

namespace czytaj_png {

// The bits of a deflate stream, least significant first (RFC 1951). Reading past the end
// gives zeros and sets `koniec`.
struct Bity {
    const unsigned char* p;
    // `bajt` and `bit` together name the next unread bit; `bit` stays within 0 to 7.
    std::size_t n, bajt = 0;
    int bit = 0;
    bool koniec = false;

    // The first bit read becomes bit 0 of the result: from a fresh byte 0x06, Wez(3) gives 6.
    // Wez(0) gives 0 and moves nothing. Running out drops the bits gathered so far, so callers
    // must look at `koniec` before they trust a value.
    unsigned Wez(int ile) {
        unsigned v = 0;
        for (int i = 0; i < ile; ++i) {
            if (bajt >= n) {
                koniec = true;
                return 0;
            }
            v |= static_cast<unsigned>((p[bajt] >> bit) & 1) << i;
            if (++bit == 8) {
                bit = 0;
                ++bajt;
            }
        }
        return v;
    }
    // Skips the rest of a partly read byte. With `bit` at 0 the reader already stands on a whole
    // byte, and moving on would lose it.
    void DoBajtu() {
        if (bit != 0) {
            bit = 0;
            ++bajt;
        }
    }
};

// A canonical Huffman code: how many codes there are of each length, and the symbols in the
// order of their codes.
struct Kod {
    // Indexed by code length, 1 to 15; entry 0 is cleared because length 0 means the symbol has no
    // code.
    int ile[16] = {};
    std::vector<int> symbole;
};

// False for lengths that promise more codes than there are.
inline bool Zbuduj(const int* dlugosci, int n, Kod& kod) {
    kod = Kod{};
    for (int i = 0; i < n; ++i)
        ++kod.ile[dlugosci[i]];
    kod.ile[0] = 0;
    // `wolne` counts the codes still free at each length, doubling with each added bit. Lengths 1,
    // 2, 2 leave 1 and then 0; lengths 1, 1, 1 give 2 - 3 = -1 and are refused. Codes left over at
    // the end are accepted, which the fixed distance code needs with its 30 codes of 5 bits.
    int wolne = 1;
    for (int d = 1; d < 16; ++d) {
        wolne = 2 * wolne - kod.ile[d];
        if (wolne < 0)
            return false;
    }
    // Where each length's symbols start in `symbole`. Lengths {2, 1, 2} for symbols 0, 1, 2 start
    // length 1 at 0 and length 2 at 1, so the list becomes 1, 0, 2.
    int miejsce[16] = {};
    for (int d = 1; d < 15; ++d)
        miejsce[d + 1] = miejsce[d] + kod.ile[d];
    kod.symbole.resize(static_cast<std::size_t>(miejsce[15] + kod.ile[15]));
    for (int i = 0; i < n; ++i)
        if (dlugosci[i] != 0)
            kod.symbole[static_cast<std::size_t>(miejsce[dlugosci[i]]++)] = i;
    return true;
}

// The next symbol, or -1 for a code the table does not have.
inline int Symbol(Bity& b, const Kod& kod) {
    // `pierwszy` is the first code of the current length and `indeks` its place in `symbole`. With
    // the list 1, 0, 2 and the bits 1, 1: length 1 has one code, 0, so 1 does not match; at length
    // 2 the value is 3, `pierwszy` 2 and `indeks` 1, giving symbole[2], symbol 2. The difference
    // never goes negative, since a value passed over lies beyond all codes of its length.
    int wartosc = 0, pierwszy = 0, indeks = 0;
    for (int d = 1; d < 16; ++d) {
        wartosc |= static_cast<int>(b.Wez(1));
        if (wartosc - pierwszy < kod.ile[d])
            return kod.symbole[static_cast<std::size_t>(indeks + wartosc - pierwszy)];
        indeks += kod.ile[d];
        pierwszy = (pierwszy + kod.ile[d]) << 1;
        wartosc <<= 1;
    }
    return -1;
}

// One block's symbols up to its end code; `out` never grows past `limit`.
inline bool Blok(Bity& b, const Kod& literaly, const Kod& odleglosci,
                 std::vector<unsigned char>& out, std::size_t limit) {
    static constexpr int kDlugosc[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kDlugoscBity[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int kOdleglosc[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    for (;;) {
        const int s = Symbol(b, literaly);
        // Zeros supplied past the end can form a valid code, so the symbol alone does not prove
        // that the data was there.
        if (s < 0 || b.koniec)
            return false;
        if (s == 256)
            return true;
        if (s < 256) {
            if (out.size() >= limit)
                return false;
            out.push_back(static_cast<unsigned char>(s));
            continue;
        }
        if (s > 285)
            return false;
        // Base length plus extra bits: symbol 266 means 13 plus one bit, so 13 or 14.
        const std::size_t dlugosc =
            static_cast<std::size_t>(kDlugosc[s - 257]) + b.Wez(kDlugoscBity[s - 257]);
        const int d = Symbol(b, odleglosci);
        if (d < 0 || d > 29)
            return false;
        // From code 4 on, each pair of codes has one more extra bit: code 10 starts at 33 and
        // reads 10 / 2 - 1 = 4 bits, covering 33 to 48.
        const std::size_t odleglosc =
            static_cast<std::size_t>(kOdleglosc[d]) + b.Wez(d < 4 ? 0 : d / 2 - 1);
        // `out` is never longer than `limit`, so the subtraction cannot wrap.
        if (b.koniec || odleglosc > out.size() || dlugosc > limit - out.size())
            return false;
        // Copied byte by byte because the source may overlap what is being written: distance 1 and
        // length 5 repeat the last byte five times. The index moves along as `out` grows.
        for (std::size_t i = 0; i < dlugosc; ++i)
            out.push_back(out[out.size() - odleglosc]);
    }
}

// A block's two codes, as its header gives them (type 2).
inline bool KodyBloku(Bity& b, Kod& literaly, Kod& odleglosci) {
    static constexpr int kKolejnosc[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int ileLiteralow = static_cast<int>(b.Wez(5)) + 257;
    const int ileOdleglosci = static_cast<int>(b.Wez(5)) + 1;
    const int ileDlugosci = static_cast<int>(b.Wez(4)) + 4;
    // Holds the 19 lengths of the length code first, then up to 286 + 30 = 316 lengths of the two
    // real codes. The second use overwrites all of the first, as there are at least 258.
    int dlugosci[320] = {};
    for (int i = 0; i < ileDlugosci; ++i)
        dlugosci[kKolejnosc[i]] = static_cast<int>(b.Wez(3));
    Kod kodDlugosci;
    if (ileLiteralow > 286 || ileOdleglosci > 30 || !Zbuduj(dlugosci, 19, kodDlugosci))
        return false;
    // Both codes' lengths form one sequence, so a repeat may start among the literals and end
    // among the distances.
    const int razem = ileLiteralow + ileOdleglosci;
    for (int i = 0; i < razem;) {
        const int s = Symbol(b, kodDlugosci);
        if (s < 0 || b.koniec)
            return false;
        if (s < 16) {
            dlugosci[i++] = s;
            continue;
        }
        int wartosc = 0, powtorzenia = 0;
        if (s == 16) {
            // Symbol 16 repeats the previous length, and at the start there is none.
            if (i == 0)
                return false;
            wartosc = dlugosci[i - 1];
            powtorzenia = 3 + static_cast<int>(b.Wez(2));
        } else {
            // Both remaining symbols repeat zero: 17 for 3 to 10 places, 18 for 11 to 138.
            powtorzenia =
                s == 17 ? 3 + static_cast<int>(b.Wez(3)) : 11 + static_cast<int>(b.Wez(7));
        }
        if (i + powtorzenia > razem)
            return false;
        while (powtorzenia-- > 0)
            dlugosci[i++] = wartosc;
    }
    // A block without a code for 256 could never end.
    return dlugosci[256] != 0 && Zbuduj(dlugosci, ileLiteralow, literaly) &&
           Zbuduj(dlugosci + ileLiteralow, ileOdleglosci, odleglosci);
}

// A 32-bit number as PNG and zlib store it, the most significant byte first.
inline std::uint32_t Liczba(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A zlib stream (RFC 1950) inflated into at most `limit` bytes.
inline bool Inflate(const std::vector<unsigned char>& z, std::size_t limit,
                    std::vector<unsigned char>& out) {
    // The low four bits name deflate, the two bytes as one number must divide by 31 (0x78 0x9C is
    // 30876 = 31 * 996), and bit 0x20 asks for a preset dictionary, which is refused. `out` must
    // come in empty, since the checksum covers all of it.
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || (z[0] * 256 + z[1]) % 31 != 0 || (z[1] & 0x20))
        return false;
    // Leaves out the two header bytes and the four of the checksum, so a block cannot read the
    // checksum as data.
    Bity b{z.data() + 2, z.size() - 6};
    bool ostatni = false;
    while (!ostatni) {
        ostatni = b.Wez(1) != 0;
        const unsigned typ = b.Wez(2);
        if (typ == 0) {
            b.DoBajtu();
            if (b.bajt + 4 > b.n)
                return false;
            // Stored lengths have the low byte first, unlike Liczba, and are followed by their
            // complement: 0x0005 pairs with 0xFFFA.
            const std::size_t dlugosc = b.p[b.bajt] | std::size_t{b.p[b.bajt + 1]} << 8;
            const std::size_t dopelnienie = b.p[b.bajt + 2] | std::size_t{b.p[b.bajt + 3]} << 8;
            b.bajt += 4;
            if ((dlugosc ^ dopelnienie) != 0xFFFF || dlugosc > b.n - b.bajt ||
                dlugosc > limit - out.size())
                return false;
            out.insert(out.end(), b.p + b.bajt, b.p + b.bajt + dlugosc);
            b.bajt += dlugosc;
        } else if (typ == 1) {
            int dlugosci[288 + 30];
            for (int i = 0; i < 288; ++i)
                dlugosci[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            for (int i = 288; i < 318; ++i)
                dlugosci[i] = 5;
            Kod literaly, odleglosci;
            if (!Zbuduj(dlugosci, 288, literaly) || !Zbuduj(dlugosci + 288, 30, odleglosci) ||
                !Blok(b, literaly, odleglosci, out, limit))
                return false;
        } else if (typ == 2) {
            Kod literaly, odleglosci;
            if (!KodyBloku(b, literaly, odleglosci) || !Blok(b, literaly, odleglosci, out, limit))
                return false;
        } else {
            return false;
        }
        if (b.koniec)
            return false;
    }
    // Adler-32 starts at 1 and 0, so empty output gives 1 and a single byte 1 gives 0x00020002.
    std::uint32_t a = 1, s = 0;
    for (unsigned char c : out) {
        a = (a + c) % 65521;
        s = (s + a) % 65521;
    }
    const std::size_t k = z.size() - 4;
    return Liczba(&z[k]) == (s << 16 | a);
}

inline std::uint32_t Crc(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The mask is all ones when the lowest bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

inline int Paeth(int a, int b, int c) {
    // Picks the neighbour nearest to a + b - c, with ties going to left, then up. For 10, 20, 12
    // the estimate is 18, so 20 is chosen.
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

inline PngOdczytany Odmowa(std::string blad) {
    PngOdczytany wynik;
    wynik.blad = std::move(blad);
    return wynik;
}

} // namespace czytaj_png

inline PngOdczytany CzytajPng(const std::string& plik) {
    using namespace czytaj_png;
    std::ifstream f(plik, std::ios::binary);
    if (!f)
        return Odmowa("cannot open " + plik);
    const std::vector<unsigned char> d{std::istreambuf_iterator<char>(f),
                                       std::istreambuf_iterator<char>()};
    static constexpr unsigned char kSygnatura[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (d.size() < 8 || !std::equal(kSygnatura, kSygnatura + 8, d.begin()))
        return Odmowa("no PNG signature");

    PngOdczytany wynik;
    std::vector<unsigned char> dane; // the IDAT chunks, joined
    bool naglowek = false, koniec = false;
    for (std::size_t i = 8; !koniec;) {
        // Twelve bytes are the least a chunk takes: length, type and CRC. `i` never passes the
        // file's size, so the subtraction cannot wrap.
        if (d.size() - i < 12)
            return Odmowa("the file ends inside a chunk, or before IEND");
        const std::uint32_t dlugosc = Liczba(&d[i]);
        if (dlugosc > d.size() - i - 12)
            return Odmowa("a chunk longer than the file");
        const std::string typ(d.begin() + static_cast<std::ptrdiff_t>(i + 4),
                              d.begin() + static_cast<std::ptrdiff_t>(i + 8));
        const unsigned char* tresc = &d[i + 8];
        // The CRC covers the four type bytes and the content, but not the length.
        if (Crc(&d[i + 4], dlugosc + 4) != Liczba(tresc + dlugosc))
            return Odmowa("bad CRC in " + typ);
        if (!naglowek && typ != "IHDR")
            return Odmowa("the first chunk is " + typ + ", not IHDR");
        if (typ == "IHDR") {
            if (naglowek || dlugosc != 13)
                return Odmowa("a bad IHDR");
            naglowek = true;
            const std::uint32_t w = Liczba(tresc), h = Liczba(tresc + 4);
            if (w == 0 || h == 0 || w > (1u << 15) || h > (1u << 15))
                return Odmowa("a size this reader does not take");
            if (tresc[8] != 8 || (tresc[9] != 2 && tresc[9] != 6) || tresc[10] != 0 ||
                tresc[11] != 0 || tresc[12] != 0)
                return Odmowa("not 8-bit RGB or RGBA without interlacing");
            wynik.szerokosc = static_cast<int>(w);
            wynik.wysokosc = static_cast<int>(h);
            wynik.kanaly = tresc[9] == 6 ? 4 : 3;
        } else if (typ == "IDAT") {
            // The compressed stream may be split at any byte between chunks, so it is inflated
            // only once whole.
            dane.insert(dane.end(), tresc, tresc + dlugosc);
        } else if (typ == "IEND") {
            koniec = true;
        } else if ((typ[0] & 0x20) == 0 && typ != "PLTE") {
            // A capital first letter marks a chunk the image cannot be read without. Others are
            // skipped, as is a palette, which is only a suggestion for RGB and RGBA.
            return Odmowa("an unknown critical chunk " + typ);
        }
        i += 12 + dlugosc;
    }

    const std::size_t wiersz = static_cast<std::size_t>(wynik.szerokosc) * wynik.kanaly;
    // Each row has a filter byte in front: a 2 x 2 RGB image needs (6 + 1) * 2 = 14 bytes.
    const std::size_t rozmiar = (wiersz + 1) * static_cast<std::size_t>(wynik.wysokosc);
    std::vector<unsigned char> surowe;
    if (!Inflate(dane, rozmiar, surowe))
        return Odmowa("the pixel data does not inflate");
    if (surowe.size() != rozmiar)
        return Odmowa("the pixel data has the wrong length");
    // Bytes per pixel, so that the left neighbour is the same channel of the previous pixel.
    const std::size_t k = static_cast<std::size_t>(wynik.kanaly);
    wynik.piksele.resize(wiersz * static_cast<std::size_t>(wynik.wysokosc));
    for (std::size_t y = 0; y < static_cast<std::size_t>(wynik.wysokosc); ++y) {
        const unsigned char filtr = surowe[y * (wiersz + 1)];
        const unsigned char* in = &surowe[y * (wiersz + 1) + 1];
        unsigned char* out = &wynik.piksele[y * wiersz];
        // Points into the finished output, not the filtered input; the first row has nothing above
        // and uses zeros.
        const unsigned char* gora = y > 0 ? out - wiersz : nullptr;
        if (filtr > 4)
            return Odmowa("an unknown row filter");
        for (std::size_t x = 0; x < wiersz; ++x) {
            const int a = x >= k ? out[x - k] : 0;
            const int b = gora ? gora[x] : 0;
            const int c = gora && x >= k ? gora[x - k] : 0;
            const int przewidziany = filtr == 0   ? 0
                                     : filtr == 1 ? a
                                     : filtr == 2 ? b
                                     : filtr == 3 ? (a + b) / 2
                                                  : Paeth(a, b, c);
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            out[x] = static_cast<unsigned char>(in[x] + przewidziany);
        }
    }
    wynik.ok = true;
    return wynik;
}
