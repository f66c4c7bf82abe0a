// GBK conversion through iconv, and the GBK-aware byte operations.
#include "clock/platform/gbk_text.h"

#include <cerrno>
#include <iconv.h>

namespace horavox {

namespace {

// Converts with iconv, putting `replacement` in place of each sequence it cannot convert.
std::string Convert(std::string_view input, const char* to, const char* from,
                    std::string_view replacement) {
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(input);
    }
    std::string output;
    output.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[512];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (result == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ, or a truncated sequence (EINVAL) at the end: replace it and go on. A
            // UTF-8 character is skipped whole; after a GBK lead byte with an invalid trail
            // byte, the trail byte is read on its own.
            output.append(replacement);
            size_t skip = 1;
            if (fromUtf8) {
                while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) {
                    ++skip;
                }
            }
            in += skip;
            inLeft -= skip;
        }
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    iconv_close(cd);
    return output;
}

// Byte positions (0-based) at which characters start, stepping over double-byte characters.
template <typename Visit> void ForEachCharacterStart(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        if (!visit(i)) {
            return;
        }
        const bool doubleByte =
            IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += doubleByte ? 2 : 1;
    }
}

// 0-based position of the first match at or after `from` that starts on a character boundary.
size_t FindFrom(std::string_view text, std::string_view search, size_t from) {
    size_t found = std::string_view::npos;
    ForEachCharacterStart(text, [&](size_t i) {
        if (i < from) {
            return true;
        }
        if (text.substr(i, search.size()) == search) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return Convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD");
}

std::string Utf8ToGbk(std::string_view utf8) {
    return Convert(utf8, "GBK", "UTF-8", "?");
}

std::string BytesToText(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::vector<std::string> GbkSplit(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t match = FindFrom(text, separator, start);
        if (match == std::string_view::npos) {
            break;
        }
        pieces.emplace_back(text.substr(start, match - start));
        start = match + separator.size();
    }
    if (start < text.size()) {
        pieces.emplace_back(text.substr(start));
    }
    return pieces;
}

int GbkFind(std::string_view text, std::string_view search) {
    if (search.empty()) {
        return -1;
    }
    const size_t match = FindFrom(text, search, 0);
    return match == std::string_view::npos ? -1 : static_cast<int>(match) + 1;
}

std::string GbkMiddle(std::string_view text, int start, int count) {
    if (start < 1 || static_cast<size_t>(start) > text.size() || count <= 0) {
        return {};
    }
    return std::string(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

std::string GbkLeft(std::string_view text, int count) {
    if (count <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<size_t>(count)));
}

} // namespace horavox
