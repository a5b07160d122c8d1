// The start of a 32 by 16 JPEG picture: all the recording backend checks is its frame header.
#pragma once

#include <string>

inline const std::string kSmallJpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x20\x01\x01\x11\x00",
                                    15);
