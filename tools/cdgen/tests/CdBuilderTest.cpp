// Building a CD folder from a tiny source folder: copying, generating, leaving unchanged files alone, and
// refusing bad input before writing anything.
#include "CdBuilder.h"
#include "FileFields.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace cdgen {
namespace {

namespace fs = std::filesystem;

class CdBuilder : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("cdgen_test_" + std::string(info->name()) + "_" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(source());
        put("Model.ini", "[MODEL]\n");
        put("SP/ENGLISH/Language.ini", "[SYSTEM]\nTITLE=Setup\n");
        put("assets.txt", "@defaults theme=blue\n"
                          "SP/ENGLISH/ExitLogo_0.bmp  button du=320,296,19,14 pictogram=exit bits=8\n"
                          "SP/ENGLISH/CustomGarayedout.bmp check kind=greyed bits=4 palette=grey\n"
                          "SP/Hand.cur cursor\n"
                          "SP/Sounds/Click.wav sound ms=20\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path source() const { return root_ / "src"; }
    fs::path out() const { return root_ / "out"; }
    void put(const std::string& relative, const std::string& text) {
        fs::create_directories((source() / relative).parent_path());
        std::ofstream(source() / relative, std::ios::binary) << text;
    }
    static Bytes read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string readText(const fs::path& p) {
        Bytes b = read(p);
        return std::string(b.begin(), b.end());
    }
    void expectRefused(const std::string& messagePart) {
        try {
            buildCdFolder(source(), out());
            FAIL() << "accepted";
        } catch (const BuildError& e) {
            EXPECT_NE(std::string(e.what()).find(messagePart), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(out())) << "nothing is written when the input is refused";
    }

    fs::path root_;
};

TEST_F(CdBuilder, CopiesSourceFilesAndGeneratesListedOnes) {
    BuildSummary s = buildCdFolder(source(), out());
    EXPECT_EQ(s.copied, 2);
    EXPECT_EQ(s.generated, 4);
    EXPECT_EQ(s.written, 6);
    EXPECT_EQ(readText(out() / "Model.ini"), "[MODEL]\n");
    EXPECT_EQ(readText(out() / "SP/ENGLISH/Language.ini"), "[SYSTEM]\nTITLE=Setup\n");
    EXPECT_FALSE(fs::exists(out() / "assets.txt"));

    Bytes exit = read(out() / "SP/ENGLISH/ExitLogo_0.bmp");
    EXPECT_EQ(test::bitmapFault(exit), "");
    EXPECT_EQ(test::i32At(exit, 18), 29); // 19 dialog units wide
    EXPECT_EQ(test::i32At(exit, 22), 23); // 14 dialog units high
    EXPECT_EQ(test::u16At(exit, 28), 8u);
    Bytes greyed = read(out() / "SP/ENGLISH/CustomGarayedout.bmp");
    EXPECT_EQ(test::bitmapFault(greyed), "");
    EXPECT_EQ(test::u16At(greyed, 28), 4u);
    EXPECT_EQ(test::tagAt(read(out() / "SP/Sounds/Click.wav"), 0, 4), "RIFF");
    EXPECT_EQ(test::u16At(read(out() / "SP/Hand.cur"), 2), 2u);
}

TEST_F(CdBuilder, RebuildLeavesUnchangedFilesAloneAndRepairsChangedOnes) {
    buildCdFolder(source(), out());
    fs::path copied = out() / "Model.ini", generated = out() / "SP/Hand.cur";
    auto copiedTime = fs::last_write_time(copied), generatedTime = fs::last_write_time(generated);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(generated, std::ios::binary) << "damaged";

    BuildSummary s = buildCdFolder(source(), out());
    EXPECT_EQ(s.written, 1);
    EXPECT_EQ(fs::last_write_time(copied), copiedTime);
    EXPECT_NE(fs::last_write_time(generated), generatedTime);
    EXPECT_EQ(test::u16At(read(generated), 2), 2u);
}

TEST_F(CdBuilder, RefusesABadLineNamingFileAndLine) {
    put("assets.txt", "SP/Hand.cur cursor\nSP/x.bmp button theme=blue du=1,2\n");
    expectRefused("assets.txt:2: SP/x.bmp: parameter 'du'");
}

TEST_F(CdBuilder, RefusesAGeneratedFileThatIsAlsoCommitted) {
    put("SP/hand.CUR", "committed");
    expectRefused("SP/Hand.cur is generated but also exists in the source folder");
}

TEST_F(CdBuilder, RefusesAMissingListAndAnOutputInsideTheSource) {
    try {
        buildCdFolder(source(), source() / "build");
        FAIL() << "accepted";
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("inside the source folder"), std::string::npos) << e.what();
    }
    fs::remove(source() / "assets.txt");
    expectRefused("cannot read");
}

TEST_F(CdBuilder, CommandExitsNonzeroWithTheLineOnStderr) {
    put("assets.txt", "# one\nSP/x.bmp check theme=blue kind=ticked\n");
    fs::path log = root_ / "stderr.txt";
    std::string command = std::string("\"") + CDGEN_EXECUTABLE + "\" \"" + source().string() + "\" \"" +
                          out().string() + "\" 2>\"" + log.string() + "\"";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::string message = readText(log);
    EXPECT_NE(message.find("assets.txt:2: SP/x.bmp: parameter 'kind': 'ticked'"), std::string::npos)
        << message;
}

} // namespace
} // namespace cdgen
