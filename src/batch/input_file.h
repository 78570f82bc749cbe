// The files a command reads as its input (a payment file, the printer bytes of `pdf`):
// only regular files, or standard input where a command reads "-", and never more than
// a stated number of bytes, so a device or an endless pipe cannot fill the memory.
#pragma once

#include <cstddef>
#include <string>

namespace orv {

enum class InputRead { Read, Failed, NotRegular, TooLarge };

// Reads all of file `name` into `bytes` when it is a regular file of at most `limit`
// bytes; a larger one is refused by its size, or after limit + 1 bytes when it grows
// while read. A FIFO, a directory or a device is refused without waiting on it. Failed
// leaves errno set.
InputRead ReadInputFile(const std::string& name, std::size_t limit, std::string& bytes);
// The same for standard input, which may also be a pipe or a terminal: read until its
// end or until more than `limit` bytes have come.
InputRead ReadStandardInput(std::size_t limit, std::string& bytes);

// What a command says about its input when the read did not succeed: `failed` followed
// by the system's error, "not a regular file", or `tooLarge`.
std::string InputReadText(InputRead result, const std::string& failed, const std::string& tooLarge);

}  // namespace orv
