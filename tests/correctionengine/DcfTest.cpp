// DCF correction and light diffusion: the tables' fixed rows and characteristic colours, the
// cell search, the 8- and 16-bit transforms and their limits, the pass order, and two calls at
// the same time.
#include "EngineFixtures.h"
#include "editor/engine/DcfCorrection.h"
#include "editor/engine/EngineThreads.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <thread>
#include <vector>

using namespace enginetest;

namespace {

// The order matters: map8, map16 and the node test use the same index, so 0 and 1 must match the
// DCFMODE values they are cast to, and 2 must stay the diffusion table.
const s_VozuzadCoeffs* const kTables[] = {&coeffs_full, &coeffs_vivid, &coeffs_diffusion};

// Maps one colour through a table: mode 0 or 1 is DCF, 2 light diffusion.
Rgb map8(int table, Rgb c)
{
    // One interleaved pixel is passed as a 1 x 1 picture: three channel pointers one byte apart,
    // with pixel and row steps of 3. The transform works in place, so the result is read back from
    // the same array.
    unsigned char p[3] = {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                          static_cast<unsigned char>(c.b)};
    if (table == 2)
        LightDiffusion8(p, p + 1, p + 2, 1, 1, 3, 3);
    else
        DCF_correction8(DCFMODE(table), 0, p, p + 1, p + 2, 1, 1, 3, 3);
    return {p[0], p[1], p[2]};
}

std::array<int, 3> map16(int table, std::array<int, 3> c)
{
    // The steps count samples here, not bytes: 3 per pixel, just as a 20-pixel row further down is
    // given as 60.
    unsigned short p[3] = {static_cast<unsigned short>(c[0]), static_cast<unsigned short>(c[1]),
                           static_cast<unsigned short>(c[2])};
    if (table == 2)
        LightDiffusion16(p, p + 1, p + 2, 1, 1, 3, 3);
    else
        DCF_correction16(DCFMODE(table), 0, p, p + 1, p + 2, 1, 1, 3, 3);
    return {p[0], p[1], p[2]};
}

std::vector<unsigned char> randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(n);
    // About one draw in five becomes 0 or 255, so the clamped ends turn up far more often than in
    // uniform noise. The generator's sequence is fixed by the standard, so a seed gives the same
    // bytes everywhere.
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random() % 5 == 0 ? (random() % 2) * 255 : random());
    return bytes;
}

} // namespace

TEST(DcfTables, TellingRowsLayoutAndNodes)
{
    struct Row {
        const s_VozuzadCoeffs* table;
        int cell;
        std::array<int, 8> raw;
    };
    // Cells 0 and 511 are the two ends of the 8 x 8 x 8 grid: (7 * 8 + 7) * 8 + 7 = 511. Only the
    // rows for the red output, coeffs[0], are compared.
    const Row rows[] = {
        {&coeffs_full, 0, {1920, -24576, -24576, 3801088, -65536, 1441792, 655360, 0}},
        {&coeffs_full, 511, {282, -4365, -4365, 4194304, -8729, 135300, 135300, 939524096}},
        {&coeffs_vivid, 511, {282, -4365, -4365, 3382503, -8729, 135300, 135300, 964689920}},
        {&coeffs_diffusion, 0, {-128, 0, 0, 4849664, 0, 0, 0, 0}},
        {&coeffs_diffusion, 511, {-141, 4365, 4365, 4735505, 4365, -135300, -135300, 922746880}},
    };
    for (const Row& r : rows)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(r.table->coeffs[0][r.cell][k], r.raw[std::size_t(k)]) << r.cell << " c" << k;
    // Nine nodes bound eight cells. The last node is 255 and not 256, so the last cell spans 31
    // levels where the others span 32.
    const int nodes[9] = {0, 32, 64, 96, 128, 160, 192, 224, 255};
    for (const s_VozuzadCoeffs* t : kTables) {
        EXPECT_EQ(t->format, 1);
        EXPECT_EQ(t->redCells, 8);
        EXPECT_EQ(t->greenCells, 8);
        EXPECT_EQ(t->blueCells, 8);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(t->redNodes[i], nodes[i]);
            EXPECT_EQ(t->greenNodes[i], nodes[i]);
            EXPECT_EQ(t->blueNodes[i], nodes[i]);
        }
        // Black lies on the first node of every axis, where all distances are 0 and only term 7 is
        // left. A nonzero value there would tint black.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t->coeffs[c][0][7], 0) << "black maps to black";
    }
}

TEST(DcfTables, DoubleTwinsAndConversion)
{
    // The fixed-point numbers carry 22 fractional bits: 4194304 is 2^22, hence 1.0, and 939524096
    // / 4194304 is 224. Dividing by a power of two is exact here, so the doubles can be compared
    // with ==.
    EXPECT_EQ(convert_coefftype_to_double(4194304), 1.0);
    EXPECT_EQ(convert_coefftype_to_double(-128), -128.0 / 4194304.0);
    EXPECT_EQ(convert_coefftype_to_double(939524096), 224.0);
    // Starting from zeros means that a checked field the conversion skipped would show up as 0.
    s_VozuzadCoeffsFloat twin{};
    convert_fixed_to_float(coeffs_vivid, twin);
    EXPECT_EQ(twin.format, 1);
    EXPECT_EQ(twin.blueCells, 8);
    EXPECT_EQ(twin.greenNodes[8], 255.0);
    // The raw constant of this row is 964689920, and 964689920 / 4194304 = 230.
    EXPECT_EQ(twin.coeffs[0][511][7], 230.0);
    EXPECT_EQ(twin.coeffs[2][300][3], convert_coefftype_to_double(coeffs_vivid.coeffs[2][300][3]));
}

TEST(DcfSearch, CellOfEveryLevel)
{
    // The search tables are read directly below, without a transform running first, so they are
    // initialised here.
    VozuzadInit8();
    VozuzadInit16();
    const auto& search = correctionengine::detail::dcfSearch();
    for (int v = 0; v < 256; ++v) {
        // Level 255 closes the last cell and does not open a ninth: 223 is in cell 6, and 224 to
        // 255 are all in cell 7.
        const int expected = v == 255 ? 7 : v / 32;
        ASSERT_EQ(search.red[v], expected) << v;
        ASSERT_EQ(search.green[v], expected) << v;
        ASSERT_EQ(search.blue[v], expected) << v;
    }
}

TEST(DcfCorrection, CharacteristicColours)
{
    struct Case {
        int table; // 0 standard, 1 vivid, 2 diffusion
        Rgb in, out;
    };
    // The vivid table spreads greys away from the middle (64 to 55, 192 to 200) while diffusion
    // pulls them together (64 to 69, 192 to 186). Results of 127 for 128 come from dropping the
    // fraction, not rounding it.
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}},
        {1, {0, 0, 0}, {0, 0, 0}},
        {2, {0, 0, 0}, {0, 0, 0}},
        {0, {128, 128, 128}, {128, 128, 128}},
        {1, {128, 128, 128}, {127, 127, 127}},
        {2, {128, 128, 128}, {127, 127, 127}},
        {0, {50, 200, 50}, {88, 189, 48}},
        {1, {64, 64, 64}, {55, 55, 55}},
        {1, {192, 192, 192}, {200, 200, 200}},
        {2, {64, 64, 64}, {69, 69, 69}},
        {2, {192, 192, 192}, {186, 186, 186}},
        {2, {255, 255, 255}, {254, 254, 254}},
        {2, {200, 50, 50}, {200, 50, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map8(c.table, c.in), c.out)
            << c.table << ": " << c.in.r << "," << c.in.g << "," << c.in.b;
    // The standard table is not an exact identity on greys, so each channel may drift by up to 3
    // levels.
    for (int v = 0; v < 256; ++v) {
        const Rgb out = map8(0, {v, v, v});
        ASSERT_LE(std::abs(out.r - v), 3) << v;
        ASSERT_LE(std::abs(out.g - v), 3) << v;
        ASSERT_LE(std::abs(out.b - v), 3) << v;
    }
}

// A colour on node levels is the constant term of its cell; level 255 is the last cell's far end.
TEST(DcfCorrection, NodeLevelsAndTheTopLevel)
{
    for (int table = 0; table < 3; ++table) {
        const s_VozuzadCoeffs& t = *kTables[table];
        // Red is the most significant index and blue the least: nodes 1, 2 and 3 give cell 83.
        const int cell = (1 * 8 + 2) * 8 + 3; // (32, 64, 96)
        const Rgb out = map8(table, {32, 64, 96});
        // On a node the distances are 0, so the output is the constant alone, shifted down by its
        // 22 fractional bits and limited to a byte.
        EXPECT_EQ(out.r, std::clamp(t.coeffs[0][cell][7] >> 22, 0, 255));
        EXPECT_EQ(out.g, std::clamp(t.coeffs[1][cell][7] >> 22, 0, 255));
        EXPECT_EQ(out.b, std::clamp(t.coeffs[2][cell][7] >> 22, 0, 255));
        // (255, 0, 0): cell (7, 0, 0) at red distance 31.
        const std::int32_t* k = t.coeffs[0][7 * 64];
        // Red 255 is 31 above node 224, while green and blue sit on node 0. Every term but the red
        // slope k[3] and the constant k[7] therefore vanishes.
        EXPECT_EQ(map8(table, {255, 0, 0}).r, std::clamp((k[3] * 31 + k[7]) >> 22, 0, 255));
    }
}

TEST(DcfCorrection, DiffusionSwitchEqualsTheTwoPassesInTurn)
{
    for (const int mode : {0, 1}) {
        std::vector<unsigned char> together = randomBytes(3 * 40 * 30, unsigned(mode) + 11);
        std::vector<unsigned char> apart = together;
        unsigned char* a = together.data();
        unsigned char* b = apart.data();
        DCF_correction8(DCFMODE(mode), 1, a, a + 1, a + 2, 40, 30, 3, 120);
        // Correction must come first and diffusion must read its output; this is the order the
        // switch has to reproduce.
        DCF_correction8(DCFMODE(mode), 0, b, b + 1, b + 2, 40, 30, 3, 120);
        LightDiffusion8(b, b + 1, b + 2, 40, 30, 3, 120);
        EXPECT_EQ(together, apart) << mode;
        std::vector<unsigned short> wide(3 * 20 * 10), wideApart;
        // Multiplying by 257 stretches 0 to 255 over the full 0 to 65535, so the input also
        // reaches values above 65280.
        for (std::size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<unsigned short>(together[i] * 257);
        wideApart = wide;
        unsigned short* w = wide.data();
        unsigned short* v = wideApart.data();
        DCF_correction16(DCFMODE(mode), 1, w, w + 1, w + 2, 20, 10, 3, 60);
        DCF_correction16(DCFMODE(mode), 0, v, v + 1, v + 2, 20, 10, 3, 60);
        LightDiffusion16(v, v + 1, v + 2, 20, 10, 3, 60);
        EXPECT_EQ(wide, wideApart) << mode;
    }
}

TEST(DcfCorrection, UnknownModeOrEmptyPictureChangesNothing)
{
    std::vector<unsigned char> bytes = randomBytes(3 * 8 * 8, 5);
    const auto before = bytes;
    unsigned char* p = bytes.data();
    // The diffusion switch is on, yet the bytes must stay as they were: an unknown mode skips the
    // second pass too. The return value is still 1.
    for (const int mode : {2, -1, 100})
        EXPECT_EQ(DCF_correction8(DCFMODE(mode), 1, p, p + 1, p + 2, 8, 8, 3, 24), 1);
    EXPECT_EQ(DCF_correction8(DCFMODE_STANDARD, 1, p, p + 1, p + 2, 0, 8, 3, 24), 1);
    EXPECT_EQ(LightDiffusion8(p, p + 1, p + 2, 8, -1, 3, 24), 1);
    EXPECT_EQ(bytes, before);
}

TEST(DcfCorrection, SixteenBitLimitsAndAgreementWithEightBit)
{
    for (int table = 0; table < 3; ++table) {
        EXPECT_EQ(map16(table, {0, 0, 0}), (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(map16(0, {65280, 65280, 65280}), (std::array<int, 3>{65280, 65280, 65280}));
        std::mt19937 random(unsigned(table) + 1);
        // 65280 is 255 * 256, the 16-bit form of level 255; 65281 is the first value beyond it.
        const int limits[] = {0, 255, 65280, 65281, 65535};
        for (int n = 0; n < 2000; ++n) {
            std::array<int, 3> in{};
            for (int& v : in)
                v = random() % 3 == 0 ? limits[random() % 5] : int(random() % 65536);
            // Outputs stop at 65280 even when the input is 65535.
            for (const int out : map16(table, in))
                ASSERT_LE(out, 65280);
            // On whole 8-bit levels the two members evaluate the same polynomial.
            const Rgb c{int(random() % 256), int(random() % 256), int(random() % 256)};
            const Rgb low = map8(table, c);
            const auto wide = map16(table, {c.r * 256, c.g * 256, c.b * 256});
            // The 8-bit result has lost its fraction while the 16-bit one keeps it in the low
            // byte, so the two may differ by up to a level.
            ASSERT_NEAR(wide[0] / 256.0, low.r, 1.0);
            ASSERT_NEAR(wide[1] / 256.0, low.g, 1.0);
            ASSERT_NEAR(wide[2] / 256.0, low.b, 1.0);
        }
    }
}

TEST(DcfCorrection, SameBytesForAnyThreadCount)
{
    // Both 97 and 131 are prime, so the rows cannot be split evenly among 3 or 8 threads.
    const std::vector<unsigned char> source = randomBytes(3 * 97 * 131, 21);
    std::vector<std::vector<unsigned char>> results;
    for (const int threads : {1, 3, 8}) {
        correctionengine::setEngineThreads(threads);
        // The correction overwrites its input, so each thread count needs a fresh copy.
        std::vector<unsigned char> bytes = source;
        unsigned char* p = bytes.data();
        DCF_correction8(DCFMODE_VIVID, 1, p, p + 1, p + 2, 97, 131, 3, 3 * 97);
        results.push_back(bytes);
    }
    // The thread count is an engine-wide setting; 0 puts the default back for the tests that
    // follow.
    correctionengine::setEngineThreads(0);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

// The search tables and twins are built once and only read, so two calls may overlap: each gives
// the bytes it gives alone. Run it under -fsanitize=thread to see that nothing races.
TEST(DcfCorrection, TwoCallsAtTheSameTime)
{
    const std::vector<unsigned char> first = randomBytes(3 * 64 * 48, 31);
    const std::vector<unsigned char> second = randomBytes(3 * 64 * 48, 32);
    // The lambda captures nothing and its 16-bit buffer is local, so overlapping runs share only
    // what the engine itself holds.
    const auto run = [](std::vector<unsigned char>& bytes, DCFMODE mode, int diffusion) {
        unsigned char* p = bytes.data();
        DCF_correction8(mode, diffusion, p, p + 1, p + 2, 64, 48, 3, 192);
        std::vector<unsigned short> wide(bytes.begin(), bytes.end());
        unsigned short* w = wide.data();
        DCF_correction16(mode, diffusion, w, w + 1, w + 2, 64, 48, 3, 192);
        for (std::size_t i = 0; i < wide.size(); ++i)
            bytes[i] = static_cast<unsigned char>(wide[i] >> 8);
    };
    // Reference results are made one after the other, before any overlap.
    std::vector<unsigned char> aloneA = first, aloneB = second;
    run(aloneA, DCFMODE_STANDARD, 1);
    run(aloneB, DCFMODE_VIVID, 0);
    for (int round = 0; round < 4; ++round) {
        std::vector<unsigned char> a = first, b = second;
        std::thread other([&] { run(b, DCFMODE_VIVID, 0); });
        run(a, DCFMODE_STANDARD, 1);
        // The join has to precede the comparison, since the other thread writes b until then, and
        // destroying a thread that is still joinable ends the program.
        other.join();
        EXPECT_EQ(a, aloneA);
        EXPECT_EQ(b, aloneB);
    }
}
