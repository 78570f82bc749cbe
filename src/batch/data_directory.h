// The data directory: where the program keeps and looks for its files (AMORTMST.FIL,
// AMORTPRT.DRV, payment files, ORVANTIS.PRN, a help file of its own) and where every
// relative name given to it is resolved. It is the current directory unless -C DIR
// (--directory DIR) or ORVANTIS_DIR names another; the process then works in DIR, as if
// started there, so every file the program opens by a relative name is found there.
#pragma once

#include <string>
#include <vector>

namespace orv {

// The environment variable naming the data directory when -C is not given.
constexpr const char* DataDirectoryVariable = "ORVANTIS_DIR";

// What the run does with its data directory: the full-screen program creates and rewrites
// files there, a command may only read.
enum class DataUse { Read, Write };

// Makes the data directory the working directory: each of `given` (the -C values, in
// order, each relative to the one before, as `git -C` takes them) or, when none is given,
// ORVANTIS_DIR when it is set. An empty value changes nothing. A directory named for
// DataUse::Write must let the user create files in it. Gives "" or the reason the run
// cannot use it ("cannot use the data directory 'x': No such file or directory", with
// " (ORVANTIS_DIR)" after the name when it came from there).
std::string EnterDataDirectory(const std::vector<std::string>& given, DataUse use);

}  // namespace orv
