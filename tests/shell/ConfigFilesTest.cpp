// Tests of the configuration files: the integer syntax, the profile table
// and what each failure leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "media/Errors.h"
#include "shell/ConfigFiles.h"
#include "state/GameState.h"
#include "tests/support/ScratchFolder.h"

namespace skyrend {
namespace {

// Files are written and read by bare name, so each test relies on the scratch folder being the
// working directory while it runs.
class ConfigFilesTest : public ::testing::Test {
protected:
    test::ScratchFolder dir{"cfgtest", true};
    // Binary mode keeps "\r\n" and single Latin-1 bytes exactly as given. The temporary stream is
    // flushed and closed at the end of the statement, before the next read.
    static void Write(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
    // Returns the message of the Exception that ReadConfigFiles throws, or "" when it returns
    // normally. Any other exception type escapes and fails the test. The messages compared here
    // carry no final full stop.
    static std::string ErrorOf(GameState& g) {
        try {
            ReadConfigFiles(g);
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }
};

// Leading spaces, one sign, and the hexadecimal prefixes "$", "0x" and "0X" are accepted. The sign
// applies to the hexadecimal magnitude, so "-$80000000" reaches INT32_MIN even though "$80000000"
// alone overflows.
TEST(StrToInt, AcceptsTheRuntimeSyntax) {
    int32_t v = 0;
    EXPECT_TRUE(TryStrToInt("2", v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(TryStrToInt("   1", v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(TryStrToInt("-17", v));
    EXPECT_EQ(v, -17);
    EXPECT_TRUE(TryStrToInt("+5", v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(TryStrToInt("$1F", v));
    EXPECT_EQ(v, 31);
    EXPECT_TRUE(TryStrToInt("0x10", v));
    EXPECT_EQ(v, 16);
    EXPECT_TRUE(TryStrToInt("0XfF", v));
    EXPECT_EQ(v, 255);
    EXPECT_TRUE(TryStrToInt("-$80000000", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(TryStrToInt("2147483647", v));
    EXPECT_EQ(v, INT32_MAX);
    EXPECT_TRUE(TryStrToInt("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(TryStrToInt("0000000000000000000007", v));
    EXPECT_EQ(v, 7);
}

TEST(StrToInt, RejectsEverythingElse) {
    int32_t v = 0;
    // Rejected cases include trailing text ("1 ", "12a"), a tab as leading white space, a bare
    // sign or prefix, doubled signs, and values one past either end of the 32-bit range.
    for (const char* bad : {"", " ", "1 ", "1.0", "+", "-", "$", "0x", "x10", "\t1", "2147483648",
                            "-2147483649", "$80000000", "$FFFFFFFF", "1e3", "--1", "+-1", "12a", "0x1g"})
        EXPECT_FALSE(TryStrToInt(bad, v)) << "'" << bad << "'";
}

// Only the first line counts, and its "\r" is dropped, so "3\r\n..." gives index 3 and profile row
// 3. The ship file needs no line end. Applying the profile also sets MenuPage and OptionsChoice
// back to 0.
TEST_F(ConfigFilesTest, FirstLineOnlyAndTheProfileApplied) {
    Write("aufloesung.cfg", "3\r\nwhatever\n7\n");
    Write("schiffe.cfg", "250");
    GameState g;
    g.shell.MenuPage = 4;
    g.shell.OptionsChoice = 2;
    ReadConfigFiles(g);
    const ConfigState& c = g.config;
    EXPECT_EQ(std::tie(c.ResolutionIndex, c.EnemyCount), std::make_tuple(3, 250));
    EXPECT_EQ(std::tie(c.ScreenWidth, c.ScreenHeight, c.ViewRange, c.MenuLeft, c.MenuTop, c.ShipDrawX, c.ShipDrawY),
              std::make_tuple(1680, 1050, 968, 440, 225, 806, 500));
    EXPECT_EQ(std::tie(g.shell.MenuPage, g.shell.OptionsChoice), std::make_tuple(0, 0));
}

TEST_F(ConfigFilesTest, EveryProfileRow) {
    // Columns follow the order of `got`. In every row the centre is half the size (1024 / 2 =
    // 512), and the ship is drawn 34 and 25 pixels up and left of the centre (512 - 34 = 478).
    const int32_t rows[5][11] = {{1024, 768, 640, 512, 384, 478, 359, 112, 84, 100, 29},
                                 {1280, 800, 760, 640, 400, 606, 375, 240, 100, 100, 25},
                                 {1440, 900, 840, 720, 450, 686, 425, 320, 150, 95, 22},
                                 {1680, 1050, 968, 840, 525, 806, 500, 440, 225, 100, 20},
                                 {1920, 1200, 1080, 960, 600, 926, 575, 560, 300, 100, 13}};
    for (int i = 0; i < 5; ++i) {
        GameState g;
        g.config.ResolutionIndex = i;
        ApplyScreenProfile(g);
        const ConfigState& c = g.config;
        const int32_t got[11] = {c.ScreenWidth, c.ScreenHeight, c.ViewRange, c.ScreenCentreX, c.ScreenCentreY,
                                 c.ShipDrawX, c.ShipDrawY, c.MenuLeft, c.MenuTop, c.RadarOffsetY, c.RadarOffsetX};
        for (int k = 0; k < 11; ++k) EXPECT_EQ(got[k], rows[i][k]) << "profile " << i << " value " << k;
    }
}

// Index 7 lies outside rows 0..4. It is stored, but no profile value is set. A later out-of-range
// index (5) keeps the values already applied by index 1.
TEST_F(ConfigFilesTest, IndexOutsideTheProfilesChangesNothing) {
    Write("aufloesung.cfg", "7");
    Write("schiffe.cfg", "3");
    GameState g;
    ReadConfigFiles(g);
    EXPECT_EQ(g.config.ResolutionIndex, 7);
    EXPECT_EQ(g.config.ScreenWidth, 0);
    EXPECT_EQ(g.config.ViewRange, 0);
    g.config.ResolutionIndex = 1;
    ApplyScreenProfile(g);
    g.config.ResolutionIndex = 5;
    ApplyScreenProfile(g);
    EXPECT_EQ(g.config.ScreenWidth, 1280);
}

// aufloesung.cfg is read and its index stored before the missing schiffe.cfg throws. EnemyCount
// keeps its earlier 9, and the profile, which is applied only after both files are read, stays
// unset.
TEST_F(ConfigFilesTest, MissingSecondFileKeepsTheIndexButNotTheProfile) {
    Write("aufloesung.cfg", "2\n");
    GameState g;
    g.config.EnemyCount = 9;
    EXPECT_EQ(ErrorOf(g), "Datei nicht gefunden");
    EXPECT_EQ(g.config.ResolutionIndex, 2);
    EXPECT_EQ(g.config.ScreenWidth, 0);
    EXPECT_EQ(g.config.EnemyCount, 9);
}

// A failed conversion leaves the earlier index (4) in place. The message quotes the first line
// without its line end, so an empty file and an empty first line both give ''.
TEST_F(ConfigFilesTest, ConversionErrorsCarryTheLine) {
    Write("schiffe.cfg", "10");
    GameState g;
    g.config.ResolutionIndex = 4;
    Write("aufloesung.cfg", "1 \n");
    EXPECT_EQ(ErrorOf(g), "'1 ' ist kein gültiger Integerwert");
    EXPECT_EQ(g.config.ResolutionIndex, 4);
    Write("aufloesung.cfg", "");
    EXPECT_EQ(ErrorOf(g), "'' ist kein gültiger Integerwert");
    Write("aufloesung.cfg", "\n2\n");
    EXPECT_EQ(ErrorOf(g), "'' ist kein gültiger Integerwert");
    // The line's bytes are Latin-1.
    Write("aufloesung.cfg", "\xfc" "ber\r\n");
    // The byte 0xFC comes back as "ü" in the message, and the "\r\n" is not quoted.
    EXPECT_EQ(ErrorOf(g), "'über' ist kein gültiger Integerwert");
}

TEST_F(ConfigFilesTest, HugeLinesAreReadWithoutHoldingThemWhole) {
    // 3 MiB of spaces before "1" still make index 1. 3 MiB of nines overflow, and the message
    // quoting them must stay under 2 MiB, so it cannot hold the whole line.
    Write("aufloesung.cfg", std::string(3 << 20, ' ') + "1\n");
    Write("schiffe.cfg", std::string(3 << 20, '9'));
    GameState g;
    std::string error = ErrorOf(g);
    EXPECT_EQ(g.config.ResolutionIndex, 1);
    EXPECT_NE(error.find("ist kein gültiger Integerwert"), std::string::npos);
    EXPECT_LT(error.size(), (2u << 20));
}

// A line of any length is one number when its leading runs make it one.
TEST_F(ConfigFilesTest, HugeRunsOfLeadingSpacesAndZerosKeepTheValue) {
    // Runs of leading spaces and zeros of any length are folded: "+" then 3 MiB of zeros then "3"
    // gives 3, and "$" with the same zeros then "1F" gives 31.
    std::string spaces(1 << 20, ' '), zeros(3 << 20, '0');
    Write("aufloesung.cfg", spaces.append("+").append(zeros).append("3\r\n7"));
    std::string hex("$");
    Write("schiffe.cfg", hex.append(zeros).append("1F"));
    GameState g;
    EXPECT_EQ(ErrorOf(g), "");
    EXPECT_EQ(g.config.ResolutionIndex, 3);
    EXPECT_EQ(g.config.EnemyCount, 31);
    // Folding the zeros must not make a decimal "000x1" hexadecimal.
    Write("aufloesung.cfg", zeros.append("x1"));
    EXPECT_NE(ErrorOf(g).find("ist kein gültiger Integerwert"), std::string::npos);
}

// A directory, a file with no permissions, a FIFO and a link to a device all fail with the same
// message.
TEST_F(ConfigFilesTest, DirectoriesAndUnreadableFiles) {
    std::filesystem::create_directory("aufloesung.cfg");
    GameState g;
    EXPECT_EQ(ErrorOf(g), "Zugriff verweigert");
    std::filesystem::remove("aufloesung.cfg");
    // Root reads a file with mode 0 all the same, so that case runs only for other users.
    if (geteuid() != 0) {
        Write("aufloesung.cfg", "1");
        chmod("aufloesung.cfg", 0);
        EXPECT_EQ(ErrorOf(g), "Zugriff verweigert");
        std::filesystem::remove("aufloesung.cfg");
    }
    // A named pipe with no writer and a device are refused at once, not waited on.
    ASSERT_EQ(mkfifo("aufloesung.cfg", 0600), 0);
    EXPECT_EQ(ErrorOf(g), "Zugriff verweigert");
    std::filesystem::remove("aufloesung.cfg");
    // /dev/zero never reaches end of file, so a read that waited on it would not finish.
    std::filesystem::create_symlink("/dev/zero", "aufloesung.cfg");
    EXPECT_EQ(ErrorOf(g), "Zugriff verweigert");
}

}  // namespace
}  // namespace skyrend
