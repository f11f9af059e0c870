// What echo20 takes from its input and command line, and what it leaves.
#include "run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArgumentsCase {
    const char *name;
    std::vector<std::string> args;
};

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, AreIgnored)
{
    const Outcome echo = run_echo20({.input = lines_one_to_twenty(), .args = GetParam().args});
    EXPECT_EQ(echo.out, echo_of_one_to_twenty);
    EXPECT_EQ(echo.err, "");
    EXPECT_EQ(echo.ending(), "exit 0");

    const Outcome notice = run_echo20({.input = "1\n", .args = GetParam().args});
    EXPECT_EQ(notice.out, notice_line);
    EXPECT_EQ(notice.ending(), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Arguments,
    testing::Values(ArgumentsCase{"Help", {"--help"}}, ArgumentsCase{"Version", {"--version"}},
                    ArgumentsCase{"DashMissingFileAndEmpty", {"-", "/nonexistent", ""}},
                    ArgumentsCase{"BlankSubstitutionAndQuote", {"a b", "$(false)", "'"}}),
    [](const testing::TestParamInfo<ArgumentsCase> &info) { return info.param.name; });

TEST(MoreThanTwentyLines, TheRestIsNeverRead)
{
    // A twenty-first line that would be a conversion error, and then no newline.
    const Outcome result = run_echo20({.input = lines_one_to_twenty() + "ab\n7"});
    EXPECT_EQ(result.out, echo_of_one_to_twenty);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

TEST(MoreThanTwentyLines, AnEndlessInputDoesNotKeepItRunning)
{
    const Outcome result = run_echo20({.input = lines_one_to_twenty(), .endless = "ab\n"});
    EXPECT_EQ(result.out, echo_of_one_to_twenty);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

TEST(LongLine, IsSkippedAfterItsFirstTwoColumns)
{
    std::string first = "-7";
    first.append(8 << 20, 'x');
    first += "ab\t\r\x80-\n";
    std::string input = first;
    for (int value = 2; value <= 20; ++value)
        input += std::to_string(value) + "\n";
    const Outcome result = run_echo20({.input = input});
    EXPECT_EQ(result.out, "  -7  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

std::string contents_of(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The examples that the README shows, each with the output it promises.
class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, GivesTheOutputShippedWithIt)
{
    const std::string stem = std::string(ECHO20_EXAMPLES_DIR) + "/" + GetParam();
    const Outcome result = run_echo20({.input_path = stem + ".txt"});
    EXPECT_EQ(result.out, contents_of(stem + ".out"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.ending(), "exit 0");
}

INSTANTIATE_TEST_SUITE_P(Shipped, Example, testing::Values("twenty", "fields", "short"),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
