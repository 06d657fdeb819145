/*
 * Checks MD5 along two routes that must agree: the single call Md5HexDigest, and the steps
 * Md5Init, Md5Update and Md5Final over a context. Known digests anchor both routes, and binary
 * data and whole blocks are checked by comparing one with the other. The helpers return hex text,
 * so that results compare directly with the expected strings.
 */
#include "client/http/Md5.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

std::string Hex(const std::string& text)
{
	// Room for 32 hex digits and the closing zero.
	char out[33];
	EXPECT_TRUE(Md5HexDigest(out, text.data(), text.size()));
	return out;
}

std::string HexOfFinal(Md5Context& context)
{
	unsigned char digest[16];
	EXPECT_TRUE(Md5Final(digest, &context));
	char out[33];
	// Each step writes two digits and a zero, which the next step overwrites. The last one starts
	// at out + 30 and leaves its zero in out[32].
	for (int i = 0; i < 16; i++)
		std::snprintf(out + 2 * i, 3, "%02x", digest[i]);
	return out;
}

std::string HexByDigestSteps(const std::string& text, size_t piece)
{
	Md5Context context;
	EXPECT_TRUE(Md5Init(&context));
	// The last piece is cut to what is left: 80 bytes in pieces of 63 go in as 63 and 17. Empty
	// text is never fed at all.
	for (size_t i = 0; i < text.size(); i += piece)
		Md5Update(&context, text.data() + i, std::min(piece, text.size() - i));
	return HexOfFinal(context);
}

// The test suite of RFC 1321, appendix A.5.
const std::pair<const char*, const char*> RFC_1321_SUITE[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

} // namespace

TEST(Md5, DigestsTheTestSuiteOfRfc1321)
{
	for (const auto& [text, digest] : RFC_1321_SUITE)
	{
		EXPECT_EQ(Hex(text), digest) << '"' << text << '"';
		// Zero as the length means the text's own length.
		char out[33];
		Md5HexDigest(out, text, 0);
		EXPECT_STREQ(out, digest);
		// Fed in pieces that straddle the 64-byte blocks, the digest is the same.
		for (size_t piece : {1, 7, 63, 64, 65})
			EXPECT_EQ(HexByDigestSteps(text, piece), digest) << piece;
	}
}

TEST(Md5, HashesBinaryBytesAndWholeBlocks)
{
	// The explicit length keeps the bytes behind the zero, where a plain C string would end.
	const std::string withZeros("a\0b", 3);
	EXPECT_NE(Hex(withZeros), Hex("a"));
	EXPECT_EQ(Hex(withZeros), HexByDigestSteps(withZeros, 1));

	std::string blocks(128, 'x');
	Md5Context context;
	ASSERT_TRUE(Md5Init(&context));
	// Takes one 64-byte block and must also count it in the context: Md5Final hashes the total
	// length, here 128 bytes, so the digests would differ without the count.
	Md5Transform(&context, reinterpret_cast<const unsigned char*>(blocks.data()));
	Md5Transform(&context, reinterpret_cast<const unsigned char*>(blocks.data() + 64));
	EXPECT_EQ(HexOfFinal(context), Hex(blocks));

	// A finished context starts again from nothing.
	ASSERT_TRUE(Md5Init(&context));
	Md5Update(&context, "abc", 3);
	EXPECT_EQ(HexOfFinal(context), "900150983cd24fb0d6963f7d28e17f72");
}
