#pragma once
// The reason a system call gave, as the user reads it: the common errors in
// Spanish, in lower case to follow a colon ("no queda espacio en el disco");
// any other in the system's own words, which name it better than a guess.
#include <exception>
#include <string>
#include <system_error>

namespace zub {

std::string systemErrorText(int errnoValue);
// An errno carried by a std::error_code (the generic or the system category,
// as std::filesystem reports); a code of another category keeps its message.
std::string systemErrorText(const std::error_code& error);

// The reason a caught failure gives: a std::system_error's (std::filesystem's
// errors among them) through its code as above, any other's own what().
std::string failureText(const std::exception& failure);

}  // namespace zub
