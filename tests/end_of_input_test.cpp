// Input that ends before the twentieth line is complete: the notice alone.
#include "runs.h"

#include <string>
#include <utility>

namespace {

RunCase notice_for(const char *name, Run run)
{
    return {name, std::move(run), notice_line, "", exit_zero};
}

INSTANTIATE_TEST_SUITE_P(
    EndOfInput, Runs,
    testing::Values(
        notice_for("EmptyInput", {.input = ""}),
        notice_for("EmptyInputFromDevNull", {.input_path = "/dev/null"}),
        notice_for("FiveLines", {.input = numbered_lines(5)}),
        notice_for("NineteenLines", {.input = numbered_lines(19)}),
        notice_for("TwentiethLineWithoutNewline", {.input = numbered_lines(19) + "20"}),
        notice_for("TwentiethLineBlankWithoutNewline", {.input = numbered_lines(19) + " "}),
        notice_for("OneCharacterWithoutNewline", {.input = "7"}),
        notice_for("LoneMinusAtEnd", {.input = numbered_lines(3) + "-"}),
        // An unexpected character is only reported once its field
        // is complete; here the input ends first.
        notice_for("UnexpectedCharacterAtVeryEnd", {.input = "a"}),
        notice_for("UnexpectedCharacterAtEndOfLaterLine", {.input = numbered_lines(4) + "\t"})),
    run_case_name);

} // namespace
