// GBK texts: conversion to and from UTF-8 at the boundary, and the byte-level text operations
// (split, find, middle, left) that work on GBK bytes with 1-based positions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horavox {

// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD; never fails.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes. A character that GBK cannot hold (or malformed UTF-8) becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// True when the byte opens a double-byte GBK character (the next byte belongs to it).
inline bool IsGbkLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// The text made of the bytes up to the first zero byte (all of them when there is none).
std::string BytesToText(std::string_view bytes);

// The pieces between separators, in order. An empty piece between two adjacent separators,
// or before a leading one, counts; the rest after the last separator counts only when it is
// not empty; an empty text gives no pieces. A match never starts on the second byte of a
// double-byte character. An empty separator does not split.
std::vector<std::string> GbkSplit(std::string_view text, std::string_view separator);

// 1-based byte position of the first occurrence of `search` (case-sensitive) that starts on a
// character boundary, or -1 (also for an empty search text).
int GbkFind(std::string_view text, std::string_view search);

// Up to `count` bytes from the 1-based byte `start`; empty when `start` lies outside the text
// or `count` <= 0.
std::string GbkMiddle(std::string_view text, int start, int count);

// The first `count` bytes (all when the text is shorter); empty when `count` <= 0.
std::string GbkLeft(std::string_view text, int count);

} // namespace horavox
