#pragma once
// The MD5 digest (RFC 1321) of the sign-in and the authentication headers, computed by
// OpenSSL's libcrypto.

#include <cstddef>

struct evp_md_ctx_st;

// A digest in progress. It frees what it holds when it goes, finished or not.
struct Md5Context
{
	evp_md_ctx_st* digest = nullptr;

	Md5Context() = default;
	~Md5Context();
	Md5Context(const Md5Context&) = delete;
	Md5Context& operator=(const Md5Context&) = delete;
};

// The steps: start (false when libcrypto cannot), add bytes, and take the 16-byte digest,
// after which the context can be started again. Md5Transform adds exactly one 64-byte block.
bool Md5Init(Md5Context* context);
void Md5Update(Md5Context* context, const void* data, size_t length);
bool Md5Final(unsigned char digest[16], Md5Context* context);
void Md5Transform(Md5Context* context, const unsigned char block[64]);

// The digest of the data as 32 lower-case hexadecimal digits and a terminating zero; a
// length of 0 means the text length of the data. On failure the text is empty.
bool Md5HexDigest(char out[33], const char* data, size_t length);
