#pragma once
#include <string>

namespace corvanta {

// A 21-character random identifier over the URL-safe 64-symbol alphabet
// "_-0-9a-zA-Z", drawn from the operating system's random source.
std::string new_id();

}
