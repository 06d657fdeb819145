#pragma once
// One template that turns a C++ wrapper class into a Lua class: a global table of methods
// that is also the constructor (called, or through its `new` with a colon), and full userdata
// objects that each hold a pointer to one wrapper. The wrapper class T provides
//   static const char ClassName[];                    the global and metatable name
//   static const LuaMethod<T> Methods[];              ended by an entry without a name
//   explicit T(lua_State* L);                         reads the constructor's arguments at 1..n
//   int selfReference;                                set to a registry reference of its object
// Every method gets the Lua state with the object already taken off the stack, so its own
// arguments start at 1, and returns the number of its Lua results.

#include <lua.hpp>

#include <memory>

template <class T> struct LuaMethod
{
	const char* name;
	int (T::*function)(lua_State* L);
};

template <class T> class LuaClassBinding
{
public:
	// Makes the class's global table and metatable; leaves the stack as it found it.
	static void Register(lua_State* L)
	{
		lua_newtable(L);
		int methods = lua_gettop(L);
		luaL_newmetatable(L, T::ClassName);
		int metatable = lua_gettop(L);

		lua_pushvalue(L, methods);
		lua_setfield(L, LUA_GLOBALSINDEX, T::ClassName);

		// Scripts that ask for an object's metatable get the methods, never the metatable.
		lua_pushvalue(L, methods);
		lua_setfield(L, metatable, "__metatable");
		lua_pushvalue(L, methods);
		lua_setfield(L, metatable, "__index");
		lua_pushcfunction(L, ToString);
		lua_setfield(L, metatable, "__tostring");
		lua_pushcfunction(L, Gc);
		lua_setfield(L, metatable, "__gc");

		lua_newtable(L);
		lua_pushcfunction(L, New);
		lua_setfield(L, -2, "__call");
		lua_setmetatable(L, methods);
		lua_pushcfunction(L, New);
		lua_setfield(L, methods, "new");

		for (const LuaMethod<T>* method = T::Methods; method->name; ++method)
		{
			lua_pushlightuserdata(L, const_cast<LuaMethod<T>*>(method));
			lua_pushcclosure(L, Thunk, 1);
			lua_setfield(L, methods, method->name);
		}
		lua_pop(L, 2);
	}

	// The constructor. Argument 1 is the class table when called as Class(...) or
	// Class:new(...); with Class.new(...) the first real argument is dropped in its place.
	static int New(lua_State* L)
	{
		if (lua_gettop(L) > 0)
			lua_remove(L, 1);
		std::unique_ptr<T> wrapper = std::make_unique<T>(L);
		T** object = static_cast<T**>(lua_newuserdata(L, sizeof(T*)));
		*object = nullptr;
		luaL_getmetatable(L, T::ClassName);
		lua_setmetatable(L, -2);
		// From here on the object's __gc deletes the wrapper, whatever fails next.
		*object = wrapper.release();
		lua_pushvalue(L, -1);
		(*object)->selfReference = luaL_ref(L, LUA_REGISTRYINDEX);
		return 1;
	}

	// A method: checks that argument 1 is an object of this class (the standard type error
	// naming the class when not), takes it off the stack and calls the member function of the
	// closure's upvalue.
	static int Thunk(lua_State* L)
	{
		T* wrapper = *static_cast<T**>(luaL_checkudata(L, 1, T::ClassName));
		lua_remove(L, 1);
		if (!wrapper)
			return 0;
		auto* method = static_cast<LuaMethod<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
		return (wrapper->*(method->function))(L);
	}

	static int ToString(lua_State* L)
	{
		T* wrapper = *static_cast<T**>(luaL_checkudata(L, 1, T::ClassName));
		lua_pushfstring(L, "%s (%p)", T::ClassName, static_cast<void*>(wrapper));
		return 1;
	}

	static int Gc(lua_State* L)
	{
		T** object = static_cast<T**>(luaL_checkudata(L, 1, T::ClassName));
		T* wrapper = *object;
		*object = nullptr;
		delete wrapper;
		return 0;
	}

	// The wrapper of the value at index when it is an object of this class, else null; never
	// raises.
	static T* Check(lua_State* L, int index)
	{
		if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
			return nullptr;
		luaL_getmetatable(L, T::ClassName);
		bool ofThisClass = lua_rawequal(L, -1, -2);
		lua_pop(L, 2);
		return ofThisClass ? *static_cast<T**>(lua_touserdata(L, index)) : nullptr;
	}
};
