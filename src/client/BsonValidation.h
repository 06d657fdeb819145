#pragma once
// A check of a whole BSON document before anything reads it: every element at every depth
// lies within its container. libbson's own bson_validate recurses once per nesting level and
// so runs out of stack on a document nested a few hundred thousand deep; this walk keeps its
// own bounded stack instead.

#include <bson/bson.h>

// The deepest nesting of documents and arrays the check accepts (the document itself is
// level 1). Saves nest three deep.
constexpr int BSON_MAX_DEPTH = 32;

// True when the document and everything nested in it is well formed and at most
// BSON_MAX_DEPTH levels deep.
bool IsWellFormedBson(const bson_t* document);
