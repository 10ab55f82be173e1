/*
 * Prefixes a text with its byte count: "abc" becomes "3:abc".
 */
#include "classes/counted.hpp"

std::string countedText(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

std::string countedNumber(int value) { return countedText(std::to_string(value)); }
