// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/binary_records.hpp"

#include <cmath>
#include <cstring>

#include "common/sjis.hpp"

namespace quorvel {

double decode_float_int(std::int32_t bits) {
    // The rule works on the bit pattern: exponents 0..23 above 1.0 keep an exact integer part;
    // smaller or larger magnitudes, zero, infinities and NaNs decode to 0.
    const auto pattern = static_cast<std::uint32_t>(bits);
    // Clearing the sign bit lets one range check serve both signs: 0x3F800000 is the
    // single-precision pattern of 1.0 and 0x00800000 is one step of the exponent, so the upper
    // bound is the pattern of 2^24.
    const std::uint32_t magnitude = pattern & 0x7FFFFFFFu;
    if (magnitude < 0x3F800000u || magnitude >= 0x3F800000u + 24u * 0x00800000u) return 0.0;
    // The unbiased exponent, 0..23. For 5.0 (0x40A00000) it is 2, the mantissa with its hidden bit
    // is 0xA00000 = 10485760, and 10485760 × 2^(2−23) gives 5.
    const std::uint32_t e = (magnitude - 0x3F800000u) >> 23;
    const auto mantissa = static_cast<double>(0x00800000u | (magnitude & 0x007FFFFFu));
    const double value = std::ldexp(mantissa, static_cast<int>(e) - 23);
    return (pattern & 0x80000000u) != 0 ? -value : value;
}

std::int32_t encode_float_int(std::int32_t value) {
    if (value == 0) return 0;
    // The float's bit pattern is copied, not converted, so 5 becomes 0x40A00000; a whole number
    // beyond 2^24 in magnitude is first rounded to what a float can hold.
    const auto f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<std::int32_t>(bits);
}

bool is_ascii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

Result<std::string> decode_stored_text(std::string_view sjis) {
    // ASCII bytes read the same in Shift-JIS and UTF-8, so they are copied without calling the
    // converter.
    if (is_ascii(sjis)) return std::string(sjis);
    return sjis_to_utf8(sjis);
}

bool RecordReader::seek(std::size_t offset) {
    // An offset equal to the size is allowed: the cursor then sits at the end and every later read
    // fails.
    if (offset > bytes_.size()) return false;
    pos_ = offset;
    return true;
}

bool RecordReader::i16(std::int16_t& v) {
    // No read moves the cursor past the end, so the size minus the position cannot wrap around.
    if (bytes_.size() - pos_ < 2) return false;
    // Low byte first: the bytes 0x34 0x12 give 0x1234, and patterns of 0x8000 and above come out
    // negative.
    const auto u = static_cast<std::uint16_t>(static_cast<unsigned>(bytes_[pos_]) |
                                              (static_cast<unsigned>(bytes_[pos_ + 1]) << 8));
    v = static_cast<std::int16_t>(u);
    pos_ += 2;
    return true;
}

bool RecordReader::i32(std::int32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    std::uint32_t u = 0;
    // Walks the four bytes from the last to the first, so the first byte ends lowest: 01 02 03 04
    // give 0x04030201.
    for (std::size_t k = 4; k-- > 0;) u = (u << 8) | static_cast<std::uint32_t>(bytes_[pos_ + k]);
    v = static_cast<std::int32_t>(u);
    pos_ += 4;
    return true;
}

bool RecordReader::raw(std::size_t n, std::string& out) {
    if (bytes_.size() - pos_ < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
}

Status RecordReader::text_bytes(std::string& out) {
    std::int16_t tag = 0, length = 0;
    // A text field is a tag and a length, both int16, then that many bytes; a file that ends
    // inside this header is reported as cut short.
    if (!i16(tag) || !i16(length)) return make_error(ErrorCode::damaged, record_cut_short);
    if (tag != 8)
        return make_error(ErrorCode::damaged,
                          "a text field has type " + std::to_string(tag) + " instead of 8");
    if (length < 0) return make_error(ErrorCode::damaged, "a text field has a negative length");
    if (!raw(static_cast<std::size_t>(length), out)) return make_error(ErrorCode::damaged, record_cut_short);
    return ok_status();
}

Status RecordReader::text(std::string& out) {
    std::string bytes;
    if (Status s = text_bytes(bytes); !s) return s;
    auto decoded = decode_stored_text(bytes);
    // The converter's own message, with its byte offset, gives way to this fixed one.
    if (!decoded) return make_error(ErrorCode::damaged, "a text is not valid Shift-JIS");
    out = std::move(decoded).value();
    return ok_status();
}

void RecordWriter::put_i16(int v) {
    const auto u = static_cast<std::uint16_t>(v);
    out_ += static_cast<char>(u & 0xFF);
    out_ += static_cast<char>(u >> 8);
}

void RecordWriter::put_i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_ += static_cast<char>((u >> shift) & 0xFF);
}

void RecordWriter::put_raw(std::string_view bytes) { out_ += bytes; }

bool RecordWriter::put_text(std::string_view sjis) {
    // The length is written as an int16, so 32767 bytes is the most a field can say.
    if (sjis.size() > max_text_bytes) return false;
    put_i16(8);
    put_i16(static_cast<int>(sjis.size()));
    out_ += sjis;
    return true;
}

void RecordWriter::pad_to(std::size_t size) {
    // Never shortens: a buffer already at or past `size` stays as it is.
    if (out_.size() < size) out_.resize(size, '\0');
}

// Rounds the size up to a multiple of `block`: 130 bytes with blocks of 64 are padded to 192, and
// 128 stays 128.
void RecordWriter::pad_to_block(std::size_t block) { pad_to((out_.size() + block - 1) / block * block); }

}  // namespace quorvel
