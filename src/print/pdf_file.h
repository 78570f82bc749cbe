// Putting a finished PDF on disk without ever leaving half a file under its name: the
// bytes go to a temporary file beside the target, which is renamed when complete.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` as `path`, replacing a file of that name; through a link to a file, that
// file is replaced and the link stays; a device or FIFO is written to as it is.
// Throws std::system_error.
void ReplaceFile(const std::string& path, std::string_view bytes);

// Writes `bytes` as `path` only while no file has that name, even one made at the same
// moment. Throws std::system_error (EEXIST when the name is taken).
void WriteFreshFile(const std::string& path, std::string_view bytes);

// Writes `bytes` under the first free name of `path`, "name-2.ext", "name-3.ext", ...:
// an earlier file is never replaced, even by a job that runs at the same moment.
// Gives the name written. Throws std::system_error.
std::string WriteNewFile(const std::string& path, std::string_view bytes);

// The n-th name tried by WriteNewFile (n from 1): report.pdf, report-2.pdf, ...
std::string NumberedName(const std::string& path, int n);

}  // namespace orv
