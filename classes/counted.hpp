#pragma once
// VEXA counted texts: "<byte length>:<text>".

#include <string>

std::string countedText(const std::string& text);
// countedText of the decimal form (2 gives "1:2", -1 gives "2:-1").
std::string countedNumber(int value);
