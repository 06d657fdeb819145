// Reading update packages and checking their signatures: every malformed package is refused
// with its reason, before anything is allocated for it, and only the publisher's signature of
// exactly the unpacked program lets it through.
#include "client/online/UpdatePackage.h"
#include "client/online/UpdateSignature.h"

#include "support/UpdatePackages.h"

#include <gtest/gtest.h>

namespace
{

using updates::Bytes;
using updates::MakePackage;
using updates::ToBytes;

// Makes the same 5000 bytes at each call, so results can be compared with a fresh copy. The i / 13
// term keeps the bytes from repeating every 256: i = 0 gives 0, while i = 256 gives 1792 + 19,
// which is 19 as a byte.
Bytes Program()
{
	Bytes program;
	for (int i = 0; i < 5000; ++i)
		program.push_back(static_cast<unsigned char>(i * 7 + i / 13));
	return program;
}

TEST(UnpackUpdatePackage, RefusesEachMalformedPackageWithItsReason)
{
	Bytes program = Program();
	Bytes good = MakePackage(program);
	Bytes wrongFourthByte = good;
	wrongFourthByte[3] = 't';
	// Half the package keeps its header whole, so the refusal has to come from the stream ending
	// early.
	Bytes cutShort(good.begin(), good.begin() + good.size() / 2);
	Bytes brokenStream = good;
	// The stream begins after eight bytes, the mark and the announced size, so byte 20 damages the
	// stream and leaves the header valid.
	brokenStream[20] ^= 0x55;

	struct Case
	{
		const char* name;
		Bytes package;
		const char* reason;
	};
	// The second argument of MakePackage replaces the true size of 5000 in the header. Announcing
	// 4000 leaves too little room for the output, 5001 more than the stream yields. The cap of
	// 268435456 is inclusive: at the cap the stream is read, one byte more is refused for its
	// size. The negative numbers are bzip2's own codes: -8 output full, -7 unexpected end, -4
	// damaged data, -5 no bzip2 mark. The last package needs its explicit length of 20, as its
	// size field contains zero bytes.
	const Case cases[] = {
	    {"nothing", {}, "Unsufficient data, got 0 bytes"},
	    {"15 bytes", Bytes(good.begin(), good.begin() + 15), "Unsufficient data, got 15 bytes"},
	    {"wrong fourth byte", wrongFourthByte, "Invalid update format"},
	    {"16 bytes of another kind", ToBytes("QZS1\x01\x04\x99\x60 and more"), "Invalid update format"},
	    {"announced size 0", MakePackage(program, 0), "Invalid update format"},
	    {"announced size too small", MakePackage(program, 4000), "Unable to decompress update: -8"},
	    {"announced size 0xFFFFFFFF", MakePackage(program, 0xFFFFFFFFu),
	     "Unable to allocate 4294967295 bytes of memory for decompression"},
	    {"announced size past the cap", MakePackage(program, LargestUpdateSize + 1),
	     "Unable to allocate 268435457 bytes of memory for decompression"},
	    {"announced size at the cap", MakePackage(program, LargestUpdateSize),
	     "Unable to decompress update: the stream holds 5000 of the 268435456 bytes announced"},
	    {"announced size larger than the stream", MakePackage(program, 5001),
	     "Unable to decompress update: the stream holds 5000 of the 5001 bytes announced"},
	    {"stream cut short", cutShort, "Unable to decompress update: -7"},
	    {"stream damaged", brokenStream, "Unable to decompress update: -4"},
	    {"no stream", ToBytes(std::string("BuTT\x10\x00\x00\x00no bzip2 here", 20)), "Unable to decompress update: -5"},
	};
	for (const Case& c : cases)
	{
		std::string reason;
		EXPECT_FALSE(UnpackUpdatePackage(c.package.data(), c.package.size(), reason).has_value()) << c.name;
		EXPECT_EQ(reason, c.reason) << c.name;
	}

	std::string reason;
	// The unaltered package must unpack, or the refusals above could have a cause other than the
	// alterations.
	std::optional<Bytes> unpacked = UnpackUpdatePackage(good.data(), good.size(), reason);
	ASSERT_TRUE(unpacked.has_value()) << reason;
	EXPECT_EQ(*unpacked, program);
}

TEST(UpdatePackageAddress, TakesOnlyAPathOnTheServiceItself)
{
	const std::string service = "http://127.0.0.1:8080";
	struct Case
	{
		std::string path;
		bool taken;
	};
	// The path is appended to the service's address, so it must start with exactly one slash and
	// have something after it. An @, a backslash, a space or a control character is refused
	// wherever it stands; a line break, for one, would end the request line. The explicit length
	// of 10 keeps the zero byte and what follows it in the string.
	const Case cases[] = {
	    {"/Download/Quarzel.upd", true},
	    {"/Update.api?Action=Download&Architecture=x86_64", true},
	    {"/", false},
	    {"", false},
	    {"Download/Quarzel.upd", false},
	    {"//evil.example/Quarzel.upd", false},
	    {"/x@evil.example/Quarzel.upd", false},
	    {"/Download/Quarzel upd", false},
	    {"/Download\\Quarzel.upd", false},
	    {"/Download/\tQuarzel.upd", false},
	    {"/Download/Quarzel.upd\r\nHost: evil", false},
	    {std::string("/Down\0load", 10), false},
	    {"/Download/\x7f", false},
	};
	// A refused path gives an empty address, not an error.
	for (const Case& c : cases)
		EXPECT_EQ(UpdatePackageAddress(service, c.path), c.taken ? service + c.path : "") << c.path;
	EXPECT_EQ(UpdateSignatureAddress(service + "/Download/Quarzel.upd"), service + "/Download/Quarzel.upd.sig");
}

TEST(CheckUpdateSignature, AcceptsOnlyThePublishersSignatureOfTheProgram)
{
	updates::SigningKey publisher, stranger;
	// Without two working keys, the refusals below would prove nothing about the signatures.
	ASSERT_TRUE(publisher.Valid() && stranger.Valid());
	Bytes program = Program();
	Bytes signature = publisher.Sign(program);
	Bytes otherProgram = program;
	// A single bit in the very last byte differs, so the signature has to cover the program to its
	// end.
	otherProgram.back() ^= 1;
	Bytes flipped = signature;
	flipped[10] ^= 0x01;
	Bytes longer = signature;
	longer.push_back(0);

	struct Case
	{
		const char* name;
		Bytes program;
		// Absent and empty are told apart here, but both must be reported as no signature, not as
		// an invalid one.
		std::optional<Bytes> signature;
		const char* reason;
	};
	const char* invalid = "The update's signature is not a valid signature of the publisher";
	// A signature is 64 bytes long. The 65-byte case begins with the valid one, so extra bytes
	// must cause a refusal and not be ignored.
	const Case cases[] = {
	    {"the publisher's signature", program, signature, ""},
	    {"no signature", program, std::nullopt, "The update carries no signature of the publisher"},
	    {"an empty signature", program, Bytes{}, "The update carries no signature of the publisher"},
	    {"another program", otherProgram, signature, invalid},
	    {"a stranger's signature", program, stranger.Sign(program), invalid},
	    {"a bit flipped", program, flipped, invalid},
	    {"63 bytes", program, Bytes(signature.begin(), signature.end() - 1), invalid},
	    {"65 bytes", program, longer, invalid},
	    {"zeros", program, Bytes(64, 0), invalid},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CheckUpdateSignature(publisher.PublicKey(), c.program, c.signature), c.reason) << c.name;
	// Without a key even the right signature is refused, with a reason that names the missing key.
	EXPECT_EQ(CheckUpdateSignature(std::nullopt, program, signature),
	          "This build holds no publisher key to check the update's signature with");
}

TEST(CheckUpdateSignature, TheTestBuildTrustsItsOwnTestKey)
{
	// The key is null in a build that checks against a publisher key; the test cannot sign for
	// that one and is skipped.
	std::unique_ptr<updates::SigningKey> key = updates::BuildTestKey();
	if (!key)
		GTEST_SKIP() << "this build checks updates against a publisher key";
	ASSERT_TRUE(UpdatePublisherKey().has_value());
	EXPECT_EQ(*UpdatePublisherKey(), key->PublicKey());
	Bytes program = Program();
	// This overload takes no key and checks against the one the build holds, so the test key's
	// signature passes and that of a newly made key does not.
	EXPECT_EQ(CheckUpdateSignature(program, key->Sign(program)), "");
	EXPECT_NE(CheckUpdateSignature(program, updates::SigningKey().Sign(program)), "");
}

} // namespace
