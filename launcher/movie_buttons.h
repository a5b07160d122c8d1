#pragma once

#include <string>

// A button number as a key suffix: at least two digits ("01", "10", "100").
std::string TwoDigits(int number);
