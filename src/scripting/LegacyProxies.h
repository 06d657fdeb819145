#pragma once
// The legacy table's proxies: qzl.el (an element record per element name), qzl.eltransition
// (its four transitions) and qzl.parts (the particle array through one shared proxy).

#include <lua.hpp>

class Simulation;

// Pushes qzl.parts: an empty read-only table whose index gives the particle proxy.
void PushPartsTable(lua_State* L);
// Makes the one particle proxy and returns its registry reference.
int MakeParticleProxy(lua_State* L);
// Push the tables of qzl.el and qzl.eltransition, keyed by lower-cased element names.
void PushElementTables(lua_State* L, const Simulation& sim);
void PushTransitionTables(lua_State* L, const Simulation& sim);

// Turns a number into an element number for a particle's "type": outside 0..255 it is the
// script's error "Unrecognised element number '%d'" (raised here).
int CheckedElementNumber(lua_State* L, int value);
