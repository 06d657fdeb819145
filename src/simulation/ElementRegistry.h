#pragma once
// The catalogue of built-in elements, the one door through which the core reaches the element
// classes.

#include "simulation/Element.h"

#include <vector>

// A fresh list of the BUILTIN_ELEMENT_COUNT built-in elements; entry n is element n. Every call
// constructs each element anew.
std::vector<Element> GetElements();
