// The Ed25519 check over OpenSSL's libcrypto.
#include "client/online/UpdateSignature.h"

#include <openssl/evp.h>

#ifndef QUARZEL_UPDATE_PUBLIC_KEY
#error "QUARZEL_UPDATE_PUBLIC_KEY is a setting of the build (64 hexadecimal digits, or empty)"
#endif

namespace
{

// The value of one hexadecimal digit in either case, so 'b' and 'B' both give 11; -1 marks any
// other character.
int HexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

} // namespace

std::optional<UpdatePublicKey> UpdatePublisherKey()
{
	static constexpr const char hex[] = QUARZEL_UPDATE_PUBLIC_KEY;
	// sizeof counts the terminating null: 1 is an empty setting, 65 is 64 digits.
	static_assert(sizeof(hex) == 1 || sizeof(hex) == 2 * UpdateKeySize + 1,
	              "QUARZEL_UPDATE_PUBLIC_KEY holds 64 hexadecimal digits");
	if (sizeof(hex) == 1)
		return std::nullopt;
	UpdatePublicKey key{};
	for (size_t i = 0; i < UpdateKeySize; ++i)
	{
		int high = HexValue(hex[2 * i]), low = HexValue(hex[2 * i + 1]);
		// One bad digit voids the whole key, so a partly filled key is never returned.
		if (high < 0 || low < 0)
			return std::nullopt;
		// The first digit is the high half: "3f" gives 3 << 4 | 15 = 63.
		key[i] = static_cast<unsigned char>(high << 4 | low);
	}
	return key;
}

bool VerifyEd25519Signature(const UpdatePublicKey& key, const unsigned char* data, size_t length,
                            const unsigned char* signature, size_t signatureLength)
{
	if (signatureLength != UpdateSignatureSize)
		return false;
	EVP_PKEY* publicKey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size());
	EVP_MD_CTX* context = EVP_MD_CTX_new();
	// The chain stops at the first failure, so a null key or context is not used. The digest stays
	// null because Ed25519 does its own hashing. EVP_DigestVerify can also return negative errors,
	// which count as true in a plain test, hence the comparison with 1.
	bool valid = publicKey && context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, publicKey) == 1 &&
	             EVP_DigestVerify(context, signature, signatureLength, data, length) == 1;
	// Both free functions accept null, so every outcome shares this clean-up.
	EVP_MD_CTX_free(context);
	EVP_PKEY_free(publicKey);
	return valid;
}

std::string CheckUpdateSignature(const std::optional<UpdatePublicKey>& key, const std::vector<unsigned char>& program,
                                 const std::optional<std::vector<unsigned char>>& signature)
{
	if (!key)
		return "This build holds no publisher key to check the update's signature with";
	// An empty signature counts as a missing one, which keeps its message apart from that of a
	// wrong signature.
	if (!signature || signature->empty())
		return "The update carries no signature of the publisher";
	if (!VerifyEd25519Signature(*key, program.data(), program.size(), signature->data(), signature->size()))
		return "The update's signature is not a valid signature of the publisher";
	return "";
}

std::string CheckUpdateSignature(const std::vector<unsigned char>& program,
                                 const std::optional<std::vector<unsigned char>>& signature)
{
	// Binds the check to this build's key; a build without one is refused before the signature is
	// looked at.
	return CheckUpdateSignature(UpdatePublisherKey(), program, signature);
}
