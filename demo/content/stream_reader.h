// Bounds-checked little-endian cursor over a project stream. A read past the end marks the
// reader failed and yields zeros, so parsers check Failed() at their own checkpoints.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lantern {

// The stream's 16-bit float: the upper half of an IEEE-754 single.
inline float HalfToFloat(uint16_t bits) {
    return std::bit_cast<float>(static_cast<uint32_t>(bits) << 16);
}

class StreamReader {
public:
    explicit StreamReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t U8() { return Take(1) ? m_bytes[m_position - 1] : 0; }
    int8_t S8() { return static_cast<int8_t>(U8()); }
    uint16_t U16() {
        if (!Take(2)) {
            return 0;
        }
        return static_cast<uint16_t>(m_bytes[m_position - 2] | (m_bytes[m_position - 1] << 8));
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U24() {
        const uint32_t low = U16();
        return low | (static_cast<uint32_t>(U8()) << 16);
    }
    uint32_t U32() {
        const uint32_t low = U16();
        return low | (static_cast<uint32_t>(U16()) << 16);
    }
    float F16t() { return HalfToFloat(U16()); }
    float F32() { return std::bit_cast<float>(U32()); }

    // The next `count` bytes, or an empty span when fewer remain.
    std::span<const uint8_t> Bytes(size_t count) {
        if (!Take(count)) {
            return {};
        }
        return m_bytes.subspan(m_position - count, count);
    }

    // A NUL-terminated string; the terminator is consumed but not returned.
    std::string CString() {
        std::string text;
        while (!m_failed) {
            const uint8_t byte = U8();
            if (m_failed || byte == 0) {
                break;
            }
            text.push_back(static_cast<char>(byte));
        }
        return text;
    }

    bool Failed() const { return m_failed; }
    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }

    // Marks a malformed value found by the caller; the first failure's message is kept.
    void Fail(std::string message) {
        if (!m_failed) {
            m_failed = true;
            m_error = std::move(message);
        }
    }
    const std::string& Error() const { return m_error; }

private:
    bool Take(size_t count) {
        if (m_failed) {
            return false;
        }
        if (count > m_bytes.size() - m_position) {
            Fail("stream ends at byte " + std::to_string(m_bytes.size()) +
                 " inside a record at byte " + std::to_string(m_position));
            return false;
        }
        m_position += count;
        return true;
    }

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
    std::string m_error;
};

} // namespace lantern
