// What echo20 takes from its input and command line, and what it leaves.
#include "harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArgumentsCase {
    const char *name;
    std::vector<std::string> args;
};

void PrintTo(const ArgumentsCase &arguments_case, std::ostream *os)
{
    *os << arguments_case.name;
}

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, AreIgnored)
{
    const Outcome echo = run_echo20({.input = Piped{numbered_lines(20)}, .args = GetParam().args});
    EXPECT_EQ(echo.out, echo_of_one_to_twenty);
    EXPECT_EQ(echo.err, "");
    EXPECT_EQ(echo.ending, exit_zero);

    const Outcome notice = run_echo20({.input = Piped{"1\n"}, .args = GetParam().args});
    EXPECT_EQ(notice.out, notice_line);
    EXPECT_EQ(notice.ending, exit_zero);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Arguments,
    testing::Values(ArgumentsCase{"Help", {"--help"}}, ArgumentsCase{"Version", {"--version"}},
                    ArgumentsCase{"DashMissingFileAndEmpty", {"-", "/nonexistent", ""}},
                    ArgumentsCase{"BlankSubstitutionAndQuote", {"a b", "$(false)", "'"}}),
    case_name<ArgumentsCase>);

// Only the first two columns of the first twenty lines are read.
INSTANTIATE_TEST_SUITE_P(
    Input, Runs,
    testing::Values(
        // A twenty-first line that would be a conversion error, and then no newline.
        RunCase{"MoreThanTwentyLinesTheRestIsNeverRead",
                {.input = Piped{numbered_lines(20) + "ab\n7"}},
                echo_of_one_to_twenty,
                "",
                exit_zero},
        RunCase{"AnEndlessInputDoesNotKeepItRunning",
                {.input = Piped{numbered_lines(20), "ab\n"}},
                echo_of_one_to_twenty,
                "",
                exit_zero},
        RunCase{"LongLineIsSkippedAfterItsFirstTwoColumns",
                {.input = Piped{long_first_line("-7", 8 << 20, "ab\t\r\x80-\n")}},
                "  -7  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n\n",
                "",
                exit_zero}),
    case_name<RunCase>);

// What a file holds, or, if it cannot be read, a text that no run writes.
std::string contents_of(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<cannot read " + path + ">";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

RunCase shipped_example(const char *stem)
{
    const std::string path = std::string(ECHO20_EXAMPLES_DIR) + "/" + stem;
    return {stem, {.input = FromFile{path + ".txt"}}, contents_of(path + ".out"), "", exit_zero};
}

// The examples that the README shows, each with the output it promises.
INSTANTIATE_TEST_SUITE_P(Shipped, Runs,
                         testing::Values(shipped_example("twenty"), shipped_example("fields"),
                                         shipped_example("short")),
                         case_name<RunCase>);

} // namespace
