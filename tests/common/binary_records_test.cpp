// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/binary_records.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/sjis.hpp"

namespace quorvel {
namespace {

// Each value is passed as the bit pattern of a float. The results show that a magnitude below 1, a
// magnitude of 2^24 or more, infinity, NaN and negative zero all decode to 0. Values inside that
// range keep their sign and any fraction.
TEST(FloatCodedInt, DecodesOnlyMagnitudesFromOneTo2Pow24) {
    EXPECT_EQ(decode_float_int(0x3F800000), 1.0);
    EXPECT_EQ(decode_float_int(0x4B000000), 8388608.0);
    EXPECT_EQ(decode_float_int(0x3F000000), 0.0);
    EXPECT_EQ(decode_float_int(static_cast<std::int32_t>(0xC0000000u)), -2.0);
    EXPECT_EQ(decode_float_int(0x4B800000), 0.0);  // 2^24
    EXPECT_EQ(decode_float_int(0x4B7FFFFF), 16777215.0);
    EXPECT_EQ(decode_float_int(0x7F800000), 0.0);  // infinity
    EXPECT_EQ(decode_float_int(0x7FC00000), 0.0);  // NaN
    EXPECT_EQ(decode_float_int(0x44BB8000), 1500.0);
    EXPECT_EQ(decode_float_int(0x47C34F80), 99999.0);  // the hotel file's end marker
    EXPECT_EQ(decode_float_int(0x3FC00000), 1.5);  // fractions above 1 survive; the fare reader rounds them
    EXPECT_EQ(decode_float_int(static_cast<std::int32_t>(0xBF000000u)), 0.0);  // -0.5
    EXPECT_EQ(decode_float_int(static_cast<std::int32_t>(0xCB7FFFFFu)), -16777215.0);
    EXPECT_EQ(decode_float_int(static_cast<std::int32_t>(0x80000000u)), 0.0);  // -0
}

// Every whole number strictly between -2^24 and 2^24 is exact in a float, so encoding and decoding
// must give it back unchanged. The fixed seed makes the 20000 draws the same on every run.
TEST(FloatCodedInt, EncodedWholeNumbersAreReadBack) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> any(-(1 << 24) + 1, (1 << 24) - 1);
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t v = any(rng);
        ASSERT_EQ(decode_float_int(encode_float_int(v)), static_cast<double>(v)) << v;
    }
    for (std::int32_t v : {0, 1, -1, 255, 256 * 100 + 100, 99999, (1 << 24) - 1})
        EXPECT_EQ(decode_float_int(encode_float_int(v)), v);
    EXPECT_EQ(encode_float_int(1), 0x3F800000);
    // Zero encodes to all-zero bits, not to a pattern that decode_float_int would have to map to
    // 0.
    EXPECT_EQ(encode_float_int(0), 0);
}

// A view of the string's own bytes, with no copy, so it is valid only while the string lives.
std::span<const std::byte> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

TEST(RecordReader, ReadsWhatTheWriterPutsAndNeverPassesTheEnd) {
    RecordWriter w;
    w.put_i16(-2);
    w.put_i32(-70000);
    ASSERT_TRUE(w.put_text(utf8_to_sjis("東京 A").value()));
    w.put_raw("AB");
    // The over-long text must be refused without writing anything. The reader below ends at
    // exactly end, which confirms that nothing was added.
    EXPECT_FALSE(w.put_text(std::string(max_text_bytes + 1, 'x')));
    const std::size_t end = w.size();
    w.pad_to_block(16);
    EXPECT_EQ(w.size() % 16, 0u);
    const std::string file = w.take();

    // Cutting the view at end leaves the padding out, so every read past "AB" has to fail.
    RecordReader in(bytes_of(file).first(end));
    std::int16_t a = 0;
    std::int32_t b = 0;
    std::string text, code;
    ASSERT_TRUE(in.i16(a) && in.i32(b));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, -70000);
    ASSERT_TRUE(in.text(text).ok());
    EXPECT_EQ(text, "東京 A");
    // Only two bytes remain, so a three-byte raw read and a four-byte i32 both fail. The next line
    // still reads "AB", which shows that the failed reads left the position where it was.
    EXPECT_FALSE(in.raw(3, code));  // a read that does not fit moves nothing
    EXPECT_FALSE(in.i32(b));
    ASSERT_TRUE(in.raw(2, code));
    EXPECT_EQ(code, "AB");
    EXPECT_FALSE(in.i16(a));
    EXPECT_EQ(in.offset(), end);
}

// Each case is a two-byte type, a two-byte signed length and then the bytes. In the last case,
// 0x81 is a Shift-JIS lead byte with no byte after it.
TEST(RecordReader, SaysWhatIsWrongWithATextField) {
    const struct {
        std::string bytes, why;
    } cases[] = {
        {std::string("\x07\0\x01\0a", 5), "a text field has type 7 instead of 8"},
        {std::string("\x08\0\xFF\xFF", 4), "a text field has a negative length"},
        {std::string("\x08\0\x05\0ab", 6), record_cut_short},
        {std::string("\x08", 1), record_cut_short},
        {std::string("\x08\0\x01\0\x81", 5), "a text is not valid Shift-JIS"},
    };
    for (const auto& c : cases) {
        RecordReader in(bytes_of(c.bytes));
        std::string out;
        const Status s = in.text(out);
        ASSERT_FALSE(s.ok()) << c.why;
        // The message must match word for word, so a change to any reader message breaks this
        // test.
        EXPECT_EQ(s.error().message, c.why);
    }
}

}  // namespace
}  // namespace quorvel
