// The inputs that the tests and the benchmark both give echo20.
#ifndef ECHO20_LAUNCH_INPUTS_H
#define ECHO20_LAUNCH_INPUTS_H

#include <cstddef>
#include <string>
#include <string_view>

// The lines "first" to "last", each with its newline: the lines 1 to 20 are
// the input that every run of echo20 in the tests and the benchmark starts
// from.
inline std::string numbered_lines(int last, int first = 1)
{
    std::string text;
    for (int value = first; value <= last; ++value)
        text += std::to_string(value) + "\n";
    return text;
}

// A first line of `field`, then `filler` bytes of 'x' and `end_of_line`,
// then the lines 2 to 20: a line far longer than the two columns read of
// it.
inline std::string long_first_line(std::string_view field, std::size_t filler,
                                   std::string_view end_of_line = "\n")
{
    std::string text(field);
    text.append(filler, 'x');
    text += end_of_line;
    return text + numbered_lines(20, 2);
}

// `text` again and again, to at least 64 KiB: what a writer that never stops
// writes at a time.
inline std::string endless_block(std::string_view text)
{
    std::string block;
    while (block.size() < 65536)
        block += text;
    return block;
}

#endif
