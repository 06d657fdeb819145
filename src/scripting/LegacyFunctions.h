#pragma once
// The functions of the legacy table qzl. Each topic has its own file: particles
// (LegacyParticles.cpp), cell maps (LegacyCells.cpp), drawing and dialogs (LegacyDrawing.cpp),
// settings and queries (LegacySettings.cpp), handlers and the log (LegacyHandlers.cpp), files
// and the service (LegacyFiles.cpp); LegacyFunctions.cpp lists them in registration order.

#include <lua.hpp>

// The 60 entries, ending with the null entry.
const luaL_Reg* LegacyFunctionTable();
// qzl.log, which is also the global print.
lua_CFunction LegacyLogFunction();
// qzl.unregister_step, which the host calls for a step function stopped by the watchdog.
lua_CFunction LegacyUnregisterStepFunction();

namespace legacy
{
// Particles
int Create(lua_State* L);
int Delete(lua_State* L);
int ResetSpark(lua_State* L);
int SetProperty(lua_State* L);
int GetProperty(lua_State* L);
int GetNumOfParts(lua_State* L);
int StartGetPartIndex(lua_State* L);
int NextGetPartIndex(lua_State* L);
int GetPartIndex(lua_State* L);
int Element(lua_State* L);
// Cells
int SetPressure(lua_State* L);
int SetGravity(lua_State* L);
int ResetGravityField(lua_State* L);
int ResetVelocity(lua_State* L);
int SetWallmap(lua_State* L);
int GetWallmap(lua_State* L);
int SetElecmap(lua_State* L);
int GetElecmap(lua_State* L);
// Drawing and dialogs
int DrawText(lua_State* L);
int DrawPixel(lua_State* L);
int DrawRect(lua_State* L);
int FillRect(lua_State* L);
int DrawLine(lua_State* L);
int TextWidth(lua_State* L);
int Input(lua_State* L);
int MessageBox(lua_State* L);
int ThrowError(lua_State* L);
// Settings and queries
int Test(lua_State* L);
int SetPause(lua_State* L);
int TogglePause(lua_State* L);
int Nothing(lua_State* L);
int GetName(lua_State* L);
int SetShortcuts(lua_State* L);
int NewtonianGravity(lua_State* L);
int AmbientHeat(lua_State* L);
int ActiveMenu(lua_State* L);
int DecorationsEnable(lua_State* L);
int DisplayMode(lua_State* L);
int Heat(lua_State* L);
int SetFire(lua_State* L);
int SetDebug(lua_State* L);
int SetFpsCap(lua_State* L);
int SetWindowSize(lua_State* L);
int WaterTest(lua_State* L);
// Handlers and the log
int Log(lua_State* L);
int RegisterStep(lua_State* L);
int UnregisterStep(lua_State* L);
int RegisterMouseClick(lua_State* L);
int UnregisterMouseClick(lua_State* L);
int RegisterKeyPress(lua_State* L);
int UnregisterKeyPress(lua_State* L);
int ElementFunc(lua_State* L);
int GraphicsFunc(lua_State* L);
// Files and the service
int Screenshot(lua_State* L);
int GetScript(lua_State* L);
} // namespace legacy
