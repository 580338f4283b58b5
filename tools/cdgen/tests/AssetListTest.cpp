// The asset list: what a line means, and which lines are refused with which message.
#include "AssetList.h"
#include "Generators.h"

#include <gtest/gtest.h>

namespace cdgen {
namespace {

TEST(AssetList, ReadsPathsGeneratorsQuotedValuesCommentsAndDefaults) {
    std::vector<AssetEntry> entries =
        parseAssetList("# heading\n"
                       "\n"
                       "@defaults theme=blue bits=8\n"
                       "A/B/x.bmp  background model=\"SCANPRO #1\" tagline=\"\"  # note\n"
                       "@defaults theme=teal\r\n"
                       "A/c.cur cursor\r\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].line, 4);
    EXPECT_EQ(entries[0].path, "A/B/x.bmp");
    EXPECT_EQ(entries[0].generator, "background");
    EXPECT_EQ(entries[0].params, (ParamMap{{"model", "SCANPRO #1"}, {"tagline", ""}}));
    EXPECT_EQ(entries[0].defaults, (ParamMap{{"theme", "blue"}, {"bits", "8"}}));
    EXPECT_EQ(entries[1].path, "A/c.cur");
    EXPECT_EQ(entries[1].defaults, (ParamMap{{"theme", "teal"}}));
}

struct BadList {
    const char* name;
    const char* text;
    int line;
    const char* message; // a part of the message
};

std::ostream& operator<<(std::ostream& os, const BadList& c) {
    return os << c.name;
}

class AssetListRejects : public testing::TestWithParam<BadList> {};

TEST_P(AssetListRejects, NamesTheLineAndTheFault) {
    const BadList& c = GetParam();
    try {
        parseAssetList(c.text);
        FAIL() << "accepted";
    } catch (const AssetListError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AssetListRejects,
    testing::Values(BadList{"path_without_generator", "# ok\nA/x.bmp\n", 2, "path and a generator"},
                    BadList{"word_without_equals", "A/x.bmp button du\n", 1, "key=value"},
                    BadList{"parameter_twice", "A/x.bmp button bits=8 bits=4\n", 1, "twice"},
                    BadList{"unterminated_quote", "A/x.bmp background model=\"ab\n", 1, "unterminated"},
                    BadList{"unknown_directive", "@default theme=blue\n", 1, "unknown directive"},
                    BadList{"absolute_path", "/etc/x.bmp cursor\n", 1, "relative"},
                    BadList{"drive_path", "C:/x.bmp cursor\n", 1, "relative"},
                    BadList{"climbs_out", "A/../../x.bmp cursor\n", 1, "'..'"},
                    BadList{"backslash", "A\\x.bmp cursor\n", 1, "'/'"},
                    BadList{"empty_folder_name", "A//x.bmp cursor\n", 1, "empty"},
                    BadList{"same_path_other_case", "A/x.cur cursor\n\na/X.CUR cursor\n", 3, "twice"}),
    [](const testing::TestParamInfo<BadList>& row) { return std::string(row.param.name); });

struct BadParams {
    const char* name;
    const char* line;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const BadParams& c) {
    return os << c.name;
}

class GeneratorRejects : public testing::TestWithParam<BadParams> {};

TEST_P(GeneratorRejects, NamesTheLineAndTheParameter) {
    const BadParams& c = GetParam();
    std::vector<AssetEntry> entries = parseAssetList(std::string("\n") + c.line + "\n");
    ASSERT_EQ(entries.size(), 1u);
    BackdropCache backdrops;
    try {
        generateAsset(entries[0], backdrops);
        FAIL() << "accepted";
    } catch (const AssetListError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GeneratorRejects,
    testing::Values(
        BadParams{"unknown_generator", "A/x.bmp buton theme=blue", "unknown generator 'buton'"},
        BadParams{"unknown_parameter", "A/x.cur cursor size=32", "no parameter 'size'"},
        BadParams{"missing_required", "A/x.bmp button theme=blue", "needs parameter 'du'"},
        BadParams{"unknown_theme", "A/x.bmp button theme=red du=1,1,10,10", "unknown theme 'red'"},
        BadParams{"unknown_state", "A/x.bmp button theme=blue du=1,1,10,10 state=pushed", "'pushed'"},
        BadParams{"button_without_size", "A/x.bmp button theme=blue du=1,1", "x,y,width,height"},
        BadParams{"du_not_numbers", "A/x.bmp button theme=blue du=1,a,10,10", "parameter 'du'"},
        BadParams{"bits_not_offered", "A/x.bmp check theme=blue kind=checked bits=16", "'16'"},
        BadParams{"size_malformed", "A/x.bmp finish theme=blue size=130", "WxH"},
        BadParams{"volume_out_of_range", "A/x.wav sound volume=2", "parameter 'volume'"},
        BadParams{"sizes_too_large", "A/x.ico icon theme=blue sizes=16,512", "parameter 'sizes'"}),
    [](const testing::TestParamInfo<BadParams>& row) { return std::string(row.param.name); });

TEST(Generators, TakeOnlyTheDefaultsTheyKnow) {
    std::vector<AssetEntry> entries = parseAssetList("@defaults theme=blue bits=8\nA/x.cur cursor\n");
    BackdropCache backdrops;
    EXPECT_NO_THROW(generateAsset(entries.at(0), backdrops));
}

} // namespace
} // namespace cdgen
