// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.hpp"

namespace quorvel {

// The records of timedata.dat and infhotel.dat: little-endian int16 and int32, texts as a field
// tagged 8 with an int16 length before the Shift-JIS bytes, and some numbers float-coded (the bit
// pattern of a single-precision value).

// The value of a float-coded int32 when its magnitude lies in [1, 2^24), otherwise 0. Fractions
// above 1 survive; the caller decides what a fraction means.
double decode_float_int(std::int32_t bits);
// The float-coded form of a whole number whose magnitude is 0 or in [1, 2^24) (0 for 0).
std::int32_t encode_float_int(std::int32_t value);

inline constexpr const char* record_cut_short = "the file ends inside a record";
inline constexpr std::size_t max_text_bytes = 32767;

// Stored Shift-JIS as UTF-8. Most stored texts are ASCII, which is taken as it is: one converter
// call per text would cost more than the rest of a load.
Result<std::string> decode_stored_text(std::string_view sjis);
bool is_ascii(std::string_view bytes);

// A cursor over a file's bytes that never reads past the end: every read says whether it could,
// and one that could not leaves the cursor where it was.
class RecordReader {
  public:
    explicit RecordReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t offset() const { return pos_; }
    bool seek(std::size_t offset);

    bool i16(std::int16_t& v);
    bool i32(std::int32_t& v);
    bool raw(std::size_t n, std::string& out);
    // A text field's Shift-JIS bytes. The error says what is wrong with the field in words the
    // readers put after the file, section and offset.
    Status text_bytes(std::string& out);
    // A text field as UTF-8.
    Status text(std::string& out);

  private:
    std::span<const std::byte> bytes_;
    std::size_t pos_ = 0;
};

// Builds a file's bytes in the layout RecordReader reads.
class RecordWriter {
  public:
    std::size_t size() const { return out_.size(); }
    void put_i16(int v);
    void put_i32(std::int32_t v);
    void put_raw(std::string_view bytes);
    // False, and nothing written, when the text is longer than a field can say.
    [[nodiscard]] bool put_text(std::string_view sjis);
    // Zeros up to `size` bytes, or up to the next multiple of `block`.
    void pad_to(std::size_t size);
    void pad_to_block(std::size_t block);
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

}  // namespace quorvel
