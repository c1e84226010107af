#pragma once
// The program's command-line arguments as the application code receives them: UTF-8 texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::host
{

// The most UTF-16 units read of one argument (the longest command line Windows accepts).
inline constexpr std::size_t maxArgumentUnits = 32767;

// One argument given as UTF-16 units, converted to UTF-8. Only the first maxArgumentUnits units are
// read; a limit that falls between the two halves of a surrogate pair keeps the characters before it.
// Text that is not valid UTF-16 (an unpaired surrogate) gives an empty text.
std::string utf8FromUtf16Argument(std::u16string_view units);

// The arguments after the program name. On Windows they are read from the process's UTF-16 command
// line (argc and argv, which hold them in the ANSI code page, are not used); elsewhere argv is
// already in the system's byte encoding and is passed on as it is.
std::vector<std::string> commandLineArguments(int argc, char *argv[]);

} // namespace vesk::host
