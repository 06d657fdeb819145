/*
 * Wraps libcrypto's EVP calls in two routes. The streaming route shares a context: Md5Init must
 * succeed first, Md5Update then adds bytes and Md5Final takes the result. Md5HexDigest needs no
 * context and goes from bytes to text in one call.
 */
#include "client/http/Md5.h"

#include <cstring>
#include <openssl/evp.h>

Md5Context::~Md5Context()
{
	EVP_MD_CTX_free(digest);
}

bool Md5Init(Md5Context* context)
{
	// A context used before keeps its allocation; EVP_DigestInit_ex resets it for the new digest.
	if (!context->digest)
		context->digest = EVP_MD_CTX_new();
	return context->digest && EVP_DigestInit_ex(context->digest, EVP_md5(), nullptr) == 1;
}

void Md5Update(Md5Context* context, const void* data, size_t length)
{
	if (context->digest && length)
		EVP_DigestUpdate(context->digest, data, length);
}

bool Md5Final(unsigned char digest[16], Md5Context* context)
{
	unsigned int length = 0;
	bool ok = context->digest && EVP_DigestFinal_ex(context->digest, digest, &length) == 1 && length == 16;
	if (!ok)
		std::memset(digest, 0, 16);
	return ok;
}

void Md5Transform(Md5Context* context, const unsigned char block[64])
{
	Md5Update(context, block, 64);
}

bool Md5HexDigest(char out[33], const char* data, size_t length)
{
	static const char digits[] = "0123456789abcdef";
	if (!data)
		data = "";
	if (length == 0)
		length = std::strlen(data);
	unsigned char digest[EVP_MAX_MD_SIZE];
	unsigned int digestLength = 0;
	if (EVP_Digest(data, length, digest, &digestLength, EVP_md5(), nullptr) != 1 || digestLength != 16)
	{
		out[0] = '\0';
		return false;
	}
	for (int i = 0; i < 16; i++)
	{
		// The high half comes first: for i = 0 the byte 0xA7 gives out[0] = 'a' and out[1] = '7'.
		out[2 * i] = digits[digest[i] >> 4];
		out[2 * i + 1] = digits[digest[i] & 15];
	}
	out[32] = '\0';
	return true;
}
