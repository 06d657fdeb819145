#include "client/BsonValidation.h"

bool IsWellFormedBson(const bson_t* document)
{
	// A plain array on the stack: bson_iter_t asks for an alignment that allocators need not
	// honour, and its size is not a multiple of it, hence the wrapper.
	struct alignas(alignof(bson_iter_t)) Level
	{
		bson_iter_t iter;
	};
	Level open[BSON_MAX_DEPTH];
	int depth = 0;
	if (!bson_iter_init(&open[0].iter, document))
		return false;
	depth = 1;
	while (depth > 0)
	{
		bson_iter_t& current = open[depth - 1].iter;
		if (!bson_iter_next(&current))
		{
			// The iterator stops both at the end and at the first element that does not fit;
			// only the second leaves an error offset.
			if (current.err_off)
				return false;
			depth--;
			continue;
		}
		bson_type_t type = bson_iter_type(&current);
		if (type != BSON_TYPE_DOCUMENT && type != BSON_TYPE_ARRAY)
			continue;
		if (depth >= BSON_MAX_DEPTH)
			return false;
		// Recursing checks the child's own length field and terminator.
		if (!bson_iter_recurse(&current, &open[depth].iter))
			return false;
		depth++;
	}
	return true;
}
