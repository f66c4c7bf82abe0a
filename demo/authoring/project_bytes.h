// Little-endian byte appender for project streams, with the stream's 16-bit float.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lantern::authoring {

// The upper half of the IEEE-754 single, rounded to nearest (0x3F80 is 1.0).
inline uint16_t FloatToHalf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t rounded = bits + 0x7FFFu + ((bits >> 16) & 1u);
    // Rounding must not turn a finite value into infinity or NaN.
    if (((bits >> 23) & 0xFF) != 0xFF && ((rounded >> 23) & 0xFF) == 0xFF) {
        return static_cast<uint16_t>(bits >> 16);
    }
    return static_cast<uint16_t>(rounded >> 16);
}

class ByteWriter {
public:
    void U8(int value) { m_bytes.push_back(static_cast<uint8_t>(value)); }
    void S8(int value) { U8(value & 0xFF); }
    void U16(int value) {
        U8(value & 0xFF);
        U8((value >> 8) & 0xFF);
    }
    void S16(int value) { U16(value & 0xFFFF); }
    void U24(uint32_t value) {
        U16(static_cast<int>(value & 0xFFFF));
        U8(static_cast<int>((value >> 16) & 0xFF));
    }
    void U32(uint32_t value) {
        U16(static_cast<int>(value & 0xFFFF));
        U16(static_cast<int>(value >> 16));
    }
    void F16t(float value) { U16(FloatToHalf(value)); }
    void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
    void Bytes(std::span<const uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    void CString(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        U8(0);
    }

    const std::vector<uint8_t>& Data() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace lantern::authoring
