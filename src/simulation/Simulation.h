#pragma once
// The world of the sandbox: the element table, the particle array and its maps, the per-cell
// walls, electricity and fans, the stick figures, the portal store, the WIFI channels, the
// movement table, the frame counters and the settings. Every array is held inline, so the
// object is large (tens of megabytes) and always lives on the heap.
//
// The operations are spread over files by topic: construction and clearing (Simulation.cpp),
// queries (SimulationQueries.cpp), the movement table (MoveTable.cpp), particle lifecycle
// (ParticleLifecycle.cpp), moves (ParticleMoves.cpp), electric floods (ElectricFloods.cpp),
// painting (Painting.cpp), flood fills (FloodFills.cpp), tools (SimTools.cpp), the map
// rebuild (ParticleMaps.cpp), snapshots (Snapshot.cpp), the frame and the save exchange. The
// save exchange takes and makes GameSaves, which belong to the saves library above this one:
// it is declared here but defined in src/client/SimulationSaveExchange.cpp, and nothing in
// this library calls it.
//
// Index of the operations below:
// [SECTION] Construction and clearing
// [SECTION] Queries and edge mode
// [SECTION] Movement table
// [SECTION] Particle lifecycle
// [SECTION] Moves and photon geometry
// [SECTION] Electric floods
// [SECTION] Painting
// [SECTION] Tools
// [SECTION] Flood fills
// [SECTION] Map rebuild
// [SECTION] Save exchange and snapshots
// [SECTION] Frame driver (FrameDriver.cpp)
// [SECTION] Whole-grid passes (WholeGridPasses.cpp)
// [SECTION] Per-particle step (ParticleStep.cpp, LegacyReactions.cpp)
// [SECTION] Movement step (MovementStep.cpp)

#include "common/Random.h"
#include "simulation/Element.h"
#include "simulation/FloodScratch.h"
#include "simulation/GameOfLife.h"
#include "simulation/MenuSections.h"
#include "simulation/Particle.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Sign.h"
#include "simulation/SimulationConstants.h"
#include "simulation/SimulationSample.h"
#include "simulation/Stickman.h"
#include "simulation/Walls.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AirField;
class Brush;
class GameSave;
class GravityField;
class SimTool;
class Snapshot;

constexpr int WIFI_CHANNELS = 101;
constexpr int PORTAL_CHANNELS = 101;
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;
constexpr int FIGHTER_SLOTS = 256;
constexpr int MAX_FIGHTERS = 100;

// Decoration modes of the decoration tools.
enum DecorationMode : int
{
	DECO_DRAW = 0,
	DECO_ADD = 1,
	DECO_SUBTRACT = 2,
	DECO_MULTIPLY = 3,
	DECO_DIVIDE = 4,
	DECO_SMUDGE = 5,
	DECO_CLEAR = 6,
};

// Type values that paint effects instead of particles (CreateParticle turns the ones a script
// has enabled into air pressure or gravity mass) or that the painters skip.
constexpr int PT_TOOL_AIR = 236;
constexpr int PT_TOOL_237 = 237;
constexpr int PT_TOOL_238 = 238;
constexpr int PT_TOOL_VAC = 239;
constexpr int PT_TOOL_SKIPPED = 241; // the box and radius painters skip it
constexpr int PT_TOOL_PGRV = 243;
constexpr int PT_TOOL_NGRV = 244;
constexpr int PT_TOOL_NOTHING = 246; // paints nothing at all

// Modes of CreateParticle's index argument; 0 or more re-creates that slot.
constexpr int CREATE_WHERE_MOVABLE = -1; // only where a particle of the type could move to
constexpr int CREATE_BY_BRUSH = -2;      // the user's brush: an occupant is configured instead
constexpr int CREATE_ANYWHERE = -3;      // no position test

// The object is tens of megabytes: always create it on the heap (new or std::make_unique),
// never on the stack or as a member by value.
class Simulation
{
public:
	GravityField* gravity; // owned
	AirField* air;         // owned
	std::vector<Sign> signs;
	Element elements[PT_NUM];
	std::vector<SimTool*> tools; // owned; tool number = index
	int* latentHeat;             // owned, PT_NUM entries; nothing reads it
	WallType wallTypes[WALL_TYPE_COUNT];
	GolType golTypes[GOL_KIND_COUNT];
	int golLegacyIds[GOL_KIND_COUNT];
	int golRules[GOL_RULE_ROWS][GOL_RULE_COLUMNS];
	MenuSection menuSections[MENU_SECTION_COUNT];
	int frameCount;
	Stickman player;  // STKM
	Stickman player2; // STKM2
	Stickman fighters[FIGHTER_SLOTS]; // FIGH; a fighter particle's tmp is its slot
	unsigned char fighterCount;
	int lightningBudget;
	bool gravityWallChanged;
	Particle portalStore[PORTAL_CHANNELS][PORTAL_DIRECTIONS][PORTAL_SLOTS];
	// The eight neighbours clockwise from the upper left.
	int neighbourDx[8];
	int neighbourDy[8];
	int wireless[WIFI_CHANNELS][2]; // [channel][0] this frame, [channel][1] the next
	unsigned char canMove[PT_NUM][PT_NUM]; // by mover and occupant element
	int lastActiveParticle;
	int firstFreeParticle; // -1 when full
	int particleCount;
	bool recountElements;
	int elementCount[PT_NUM];
	int wirelessRefresh;
	int forcePileUpCheck;
	int empFlash;
	int golTimer;
	int golCount;
	int golInterval;
	unsigned char golGrid[YRES][XRES];
	unsigned char golNeighbours[YRES][XRES][GOL_RULE_ROWS]; // [0] all kinds, [1..24] per kind
	// The AirField's maps and the GravityField's published field, [YCELLS][XCELLS] each.
	float (*airVelocityX)[XCELLS];
	float (*airVelocityY)[XCELLS];
	float (*airPressure)[XCELLS];
	float (*airHeat)[XCELLS];
	float (*gravityX)[XCELLS];
	float (*gravityY)[XCELLS];
	float (*gravityMagnitude)[XCELLS];
	float (*gravityMass)[XCELLS];
	unsigned char wallMap[YCELLS][XCELLS];
	unsigned char electricityMap[YCELLS][XCELLS];
	float fanVelocityX[YCELLS][XCELLS];
	float fanVelocityY[YCELLS][XCELLS];
	Particle particles[PARTICLE_CAPACITY];
	int particleMap[YRES][XRES];
	int photonMap[YRES][XRES];
	int particleCountMap[YRES][XRES];
	int edgeMode;          // 0 void edges, 1 solid edges
	int gravityMode;       // 0 vertical, 1 off, 2 radial
	int legacyHeat;        // nonzero: heat simulation off
	int ambientHeat;       // nonzero: particles exchange heat with the air
	int vineMode;          // nonzero: every PLNT may grow VINE
	int waterEqualisation; // nonzero: liquids level out
	int paused;
	int framesToStep;
	int sandEffect;
	int sandColour;      // -20..20
	int sandColourPhase; // degrees, 1..360

	// Every random draw of the world, so that two simulations never share a sequence.
	RandomGenerator rng;

	// A PPIP network was triggered (or a save loaded): the next frame shifts the PPIP trigger
	// bits. Kept per Simulation so that a second one (the save renderer's) never sees it.
	int ppipChanged;
	// The stack of PPIP's trigger flood (an element routine, hence public), kept between calls.
	FloodScratch pipeTriggerScratch;

	// [SECTION] Construction and clearing
	Simulation();
	~Simulation();
	Simulation(const Simulation&) = delete;
	Simulation& operator=(const Simulation&) = delete;

	// Empties the world: particles, walls, fans, signs, air, gravity, stick figures; the
	// settings stay and the edge mode is applied again.
	void Clear();
	// Removes walls, electricity, one particle per pixel and the signs in the box x..x+w by
	// y..y+h, bounds included; the part outside the grid is ignored.
	void ClearArea(int x, int y, int w, int h);

	// [SECTION] Queries and edge mode
	// What lies under pixel (x, y); outside the grid only the position and the particle count.
	SimulationSample GetSample(int x, int y);
	// The gravity acting at a pixel: the Newtonian field times newtonianFactor plus the
	// gravity mode's pull of strength particleGravity.
	void GetGravityField(int x, int y, float particleGravity, float newtonianFactor, float& gravityX,
		float& gravityY);
	// Element number by display name, ignoring case ("C4", "C5" and "NONE" are aliases); -1.
	int GetParticleType(const std::string& name);
	// A particle (not an energy particle) or a wall that excludes type lies at (x, y).
	bool IsPositionBlocked(int x, int y, int type);
	// 1 puts WALL on every border cell; any other value clears them and is stored as 0.
	void SetEdgeMode(int mode);

	// [SECTION] Movement table
	void InitCanMove();
	// The move code for element t entering (x, y): 0 blocked, 1 swap, 2 pass. entry receives
	// the particle-map entry there with its type byte made true.
	int EvaluateMove(int t, int x, int y, unsigned* entry = nullptr);

	// [SECTION] Particle lifecycle
	// p: CREATE_WHERE_MOVABLE, CREATE_BY_BRUSH, CREATE_ANYWHERE, or a slot to re-create. t is
	// the element in its low byte and a variant above. The index, or -1.
	int CreateParticle(int p, int x, int y, int t);
	// As CreateParticle; a TESC gets its size from the radius.
	int CreateParticleWithRadius(int p, int x, int y, int t, int rx, int ry);
	void KillParticle(int i);
	// Removes the energy particle at (x, y), else the particle there. flags is not used.
	void DeleteParticleAt(int x, int y, int flags);
	// Changes particle i at pixel (x, y) to element t; 0 or a disabled element removes it.
	// False when the call was ignored.
	bool ChangeParticleType(int i, int x, int y, int t);
	// Cuts the SOAP links of particle i.
	void DetachLinkedParticle(int i);
	// Sparks the particle of element t at (x, y) when its life is 0; 1 when it did.
	int SparkParticleAt(int x, int y, int t);
	// The type at the pixel between particles i and j (for INSL), or t when a particle of
	// type t lies there, else 0.
	int MidpointType(int i, int j, int t);
	// Nearest particle with life 0 of type t (-1 any), closer than maxDistance (-1 the grid
	// diagonal) by Manhattan distance; lowest index on ties; -1 when none.
	int FindNearestParticle(int i, int t, int maxDistance);
	static void UnpackBytes(int a, int b, int outA[4], int outB[4]);
	static void PackBytes(int& a, int& b, const int inA[4], const int inB[4]);

	// [SECTION] Moves and photon geometry
	// Particle i at pixel (x, y) tries to enter (nx, ny): 1 when it may take the pixel, 0 when
	// it stays or is gone.
	int TryMove(int i, int x, int y, int nx, int ny);
	// Moves particle i from its pixel (x, y) to the position (nxf, nyf): 0 when it stays, -1
	// when it left the live band and was removed, else the result of TryMove.
	int MoveParticle(int i, int x, int y, float nxf, float nyf);
	// A NEUT inside GLAS may knock out a photon.
	void PhotonFromGlass(int i);
	// A PHOT passing charged GLOW may split off a second photon.
	void SplitPhoton(int i);
	// Surface geometry for refraction; a negative t stands for GLAS as the medium.
	int IsBlockingCell(int t, int x, int y);
	int IsSurfaceCell(int t, int x, int y);
	int FindSurfaceStep(int t, int& x, int& y, int mask, int& lastDirection);
	int TraceSurfaceNormal(int t, int x, int y, float dx, float dy, float& nx, float& ny);
	int GetNormalInterp(int t, float x, float y, float dx, float dy, float& nx, float& ny);
	// Picks a band of five wavelengths from a photon's mask (narrowing it); -1 when empty.
	int GetWavelengthBin(int& wavelengths);

	// [SECTION] Electric floods
	// Sparks the whole connected body of matchType (INST) at (x, y) with newType (SPRK).
	int SparkInstantConductor(int x, int y, int newType, int matchType);
	// Powers the connected network of conductive wall cells at cell (cx, cy).
	void FloodWallElectricity(int cx, int cy);
	// 1 for the conductive walls; 0 for other walls and for cells outside the grid.
	int IsConductiveWall(int cellX, int cellY);

	// [SECTION] Painting
	void ApplyDecoration(int x, int y, int red, int green, int blue, int alpha, int mode);
	void ApplyDecorationBox(int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha, int mode);
	void ApplyDecorationBrush(int x, int y, int red, int green, int blue, int alpha, int mode, Brush* brush);
	void ApplyDecorationLine(int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha, int mode,
		Brush* brush);
	void CreateParticleBox(int x1, int y1, int x2, int y2, int type, int flags);
	// False when a creation failed or LIGH was refused.
	bool CreateParticlesInRadius(int x, int y, int rx, int ry, int type);
	int CreateParticlesWithBrush(int x, int y, int type, Brush* brush);
	void CreateParticleLine(int x1, int y1, int x2, int y2, int type, Brush* brush);
	void CreateParticleLineRadius(int x1, int y1, int x2, int y2, int rx, int ry, int type, int flags);
	int CreateWalls(int x, int y, int rx, int ry, int wall, int flags, Brush* brush);
	void CreateWallBox(int x1, int y1, int x2, int y2, int wall, int flags = 0);
	void CreateWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, int flags, Brush* brush);

	// [SECTION] Tools
	// Runs tool number `tool` on the particle or cell at (x, y); 0 outside the grid or for a
	// tool number outside the list.
	int ApplyTool(int x, int y, int tool, float strength);
	void ApplyToolBox(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength);
	void ApplyToolBrush(int x, int y, int tool, Brush* brush, float strength);
	void ApplyToolLine(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength);

	// [SECTION] Flood fills
	// Paints type over the connected region of pixels whose particle type and wall match.
	int FloodParticles(int x, int y, int type, int matchType, int matchWall, int flags);
	// Sets wall over the connected cells under pixels whose particle type and wall match.
	int FloodWalls(int x, int y, int wall, int matchType, int matchWall, int flags);
	// Writes the 32-bit value at the byte offset of a particle field (a position from the
	// particle property list) into every particle of the connected region of the start
	// pixel's type. Property types 0, 2, 3 and 4 are written; a type value that is no enabled
	// element is refused.
	int FloodProperty(int x, int y, std::ptrdiff_t fieldOffset, const void* value, int propertyType);

	// [SECTION] Map rebuild
	// Rebuilds the particle, photon and count maps, particleCount, the free list and
	// lastActiveParticle from the particle array (the map pass of every frame).
	void RebuildParticleMaps();

	// [SECTION] Save exchange and snapshots
	// Defined in the saves library (src/client/SimulationSaveExchange.cpp), not in this one:
	// they need GameSave, and this library never calls them.
	// Places the save with its top-left corner at the cell of pixel (x, y), over what is there.
	// A collapsed save is expanded first (ParseException). Returns 0.
	int LoadAt(int x, int y, GameSave* save);
	int Load(GameSave* save);
	// A new save of every cell the rectangle (pixels, bounds included, any order, cut to the
	// grid) touches, with the particles and signs inside it; the caller sets the settings.
	std::unique_ptr<GameSave> SaveArea(int x1, int y1, int x2, int y2);
	std::unique_ptr<GameSave> Save();

	// Defined in Snapshot.cpp. Restore leaves the maps, the free list, the element counts and
	// fighterCount consistent with what it brought back; a snapshot of the wrong shape is ignored.
	std::unique_ptr<Snapshot> CreateSnapshot();
	void Restore(const Snapshot& snapshot);

private:
	// Working storage of the fills, kept between calls.
	FloodScratch particleFloodScratch;
	FloodScratch instFloodScratch;
	FloodScratch wallFloodScratch;
	FloodScratch propertyFloodScratch;
	FloodScratch electricityFloodScratch;

	// [SECTION] Helpers of the topic files
	void ResetNewParticle(int i, int element, float x, float y);
	bool FigureCanBeCreated(int p, int element, int& fighterSlot);
	void ReleaseParticle(int i);
	bool IsOnFreeList(int i) const;
	void CapturePortal(int i, int portal, int x, int y, int nx, int ny);
	int TakeFreeSlot();
	int TakeNewPhoton(float x, float y);
	bool PaintAt(int x, int y, int rx, int ry, int type);
	bool ApplyWallRule(int cellX, int cellY, int wall, int centreX, int centreY);
	void FloodPropertyFill(int x, int y, int matchType, std::ptrdiff_t fieldOffset, const void* value);

public:
	// [SECTION] Frame driver
	// The script behaviours and appearances lent by the script host; null (the default) calls
	// no script. Only the game screen's Simulation gets one.
	const ScriptHooks* scriptHooks = nullptr;

	// Advances the world by one frame. While paused (and no frame step is pending) only the
	// sand shade advances and the maps, counts and free list are rebuilt.
	void StepFrame();
	// The per-particle step's shorter paths for the particles of plain elements
	// (PlainParticleStep.cpp, MovePlainParticle). Off, every particle takes the full path, which
	// gives the same world bit for bit; the tests compare the two.
	bool plainShortcuts = true;
	// Whether the particles of element t took the shorter path in the last frame's step.
	bool IsPlainElement(int t) const { return plainElements[t & 0xFF].plain; }
	// The passes after a running frame's map rebuild take what the rebuild's walk saw of the
	// particles instead of walking the array again (MapSurvey). Off, they walk it, which gives
	// the same world bit for bit; the tests compare the two.
	bool surveyedPasses = true;
	// Whether the last frame's recount went by the survey rather than its own walk.
	bool RecountTookSurvey() const { return recountTookSurvey; }

	// [SECTION] Whole-grid passes
	// The particle half of a frame: the whole-grid passes, then every particle's step.
	void UpdateParticles();

	// [SECTION] Movement step
	// Levels the liquid body at (x, y): moves particle i (which started in row startRow) up
	// onto a free pixel of the body's surface below startRow. mark is the current state of
	// the flood's visit bit (0 or FLAG_WATER_VISITED). 0 when i was moved, else 1.
	int FloodWater(int x, int y, int i, int startRow, int mark);

private:
	// [SECTION] Helpers of the frame
	// What a running frame's map rebuild saw of the particles on its walk. Nothing between the
	// rebuild and the recount changes a particle except the pile-up check, the LOVE and LOLZ
	// patterns and the Game of Life; the first two send the recount back to its own walk when
	// they act, the last logs the slots it touches. So the lightning budget and the recount
	// need not walk the whole array again.
	struct MapSurvey
	{
		static constexpr int MAX_RECOUNT_SLOTS = 1 << 14;
		static constexpr int MAX_TOUCHED = 1 << 14;
		bool chargedLightning; // some LIGH has tmp2 > 0
		bool recountReady;     // false: the recount walks the whole array
		int lastSurveyed;      // the walk classified every slot up to here
		unsigned char rules[PT_NUM]; // the recount's RECOUNT_* bits by element
		// Live particles of enabled elements whose recount only counts them, by element.
		int counted[PT_NUM];
		// The other live slots, where the recount removes a particle or counts its life
		// down, in increasing order.
		int recountSlots;
		int recountSlot[MAX_RECOUNT_SLOTS];
		// Slots whose type or life the Game of Life changed, in the order it did:
		// slot << 32 | order << 8 | the element `counted` holds the slot under (0: none).
		int touched;
		uint64_t touchedSlot[MAX_TOUCHED];
	};
	MapSurvey mapSurvey;
	bool recountTookSurvey = false;
	// The map rebuild of a running frame, which also fills mapSurvey.
	void RebuildParticleMapsAndSurvey();
	template <bool Survey>
	void WalkParticlesIntoMaps();
	// survey: mapSurvey right after the rebuild that filled it, or null.
	void UpdateParticles(MapSurvey* survey);
	void PassLightningBudget(const MapSurvey* survey);
	void PassPileUp(MapSurvey* survey);
	void PassLoveAndLolz(MapSurvey* survey);
	void DrawPattern(int element, const char* const pattern[9], int x, int y);
	void PassWire();
	void PassPipeTriggers();
	void PassGameOfLife(MapSurvey* survey);
	void PassWireless();
	void PassRecount(MapSurvey* survey);
	// What the recount does to the particles of each element, as RECOUNT_* bits.
	enum : unsigned char
	{
		RECOUNT_DISABLED = 1,
		RECOUNT_LIFE_DEC = 2,
		RECOUNT_LIFE_KILL = 4,
		RECOUNT_KILL_AT_ZERO = 8, // PROP_LIFE_KILL_DEC or PROP_LIFE_KILL
	};
	void MakeRecountRules(unsigned char rules[PT_NUM]) const;
	// Whether the recount does more to a live particle than count it.
	static bool RecountActsOn(int type, int life, const unsigned char rules[PT_NUM])
	{
		if (static_cast<unsigned>(type) >= PT_NUM)
			return true;
		const unsigned rule = rules[type];
		return (rule & RECOUNT_DISABLED) || (life > 0 ? rule & RECOUNT_LIFE_DEC : rule & RECOUNT_LIFE_KILL);
	}
	// The recount's work on the live slot i.
	void RecountSlot(int i, const unsigned char rules[PT_NUM]);
	// One particle's step and its movement stage.
	void StepParticle(int i);
	// The border and wall rules that open the step for particle i (part): false when they
	// removed it, else its pixel.
	bool EnterStep(int i, const Particle& part, int& x, int& y);
	// The stages after which the step may go on for a particle that has become another element.
	enum class StepStage
	{
		AFTER_HEAT,     // the wall electricity on
		AFTER_CONTACT,  // the pressure explosion and transitions on
		AFTER_PRESSURE, // the element's behaviour on
	};
	void StepFrom(StepStage stage, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy);
	// False when the particle was removed.
	bool ApplyPressureTransitions(int i, int x, int y);
	bool ApplyTemperatureTransitions(int i, int x, int y, float average);
	// The transition to target (none when it is negative or past the table) and what follows it.
	bool ApplyTemperatureTarget(int i, int x, int y, int target);
	void ExchangeHeatWithAir(Particle& part, int cx, int cy);
	// The particle and every neighbour that takes part end at their average, which is returned.
	float ShareHeat(Particle& part, const int neighbours[8], bool choosy, bool ownKindTakesPart);
	// The step of a particle of a plain element (PlainParticleStep.cpp), instead of StepParticle.
	void StepPlainParticle(int i);
	// Where a transition or a spark made the particle of type t another element: the full path
	// from that stage on, with the neighbour counts the map had at the start of the step.
	void JoinFullPath(StepStage stage, int i, int x, int y, int t, float gx, float gy);
	// The shorter step's heat share where not all eight neighbours are of the particle's kind.
	float ShareHeatAmongMixed(Particle& part, int x, int y);
	void UpdatePlainElements();
	void MoveStep(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy);
	// MoveParticle, with the common move inside the particle's own pixel done at once.
	int MoveTo(int i, int x, int y, float nxf, float nyf);
	// False when the particle was removed.
	bool StepHeat(int i, int x, int y, const int neighbours[8]);
	void Bounce(int i, int x, int y, float fxf, float fyf);
	void MovePowderOrLiquid(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy,
		float fxf, float fyf, float cxf, float cyf, bool stagnant);
	// The pixels that refused a powder or liquid in this step (a failed move changes nothing, so
	// trying one again would fail again); the first is where its velocity led.
	struct RefusedPixels
	{
		int x[4], y[4];
		int count;
		bool Has(int px, int py) const;
	};
	// One fallback move of a powder or liquid: true when it ends the step (it moved, and lost
	// its speed by the collision factor, or it was removed).
	bool TryFallback(int i, int x, int y, float toX, float toY, float collision, RefusedPixels& refused);
	struct GravityWalk;
	// After the slides failed and d (1 or -1) was drawn: the diagonals, the spreading of
	// liquids, and backing off or staying. `walked`, when given, is the first walk across the
	// gravity, already taken to where it stopped.
	void SettleAfterSlides(int i, int x, int y, int d, int emptyNeighbours, int unlikeNeighbours, float gx,
		float gy, float fyf, float cxf, float cyf, bool stagnant, RefusedPixels& refused,
		const GravityWalk* walked = nullptr);
	// The movement of a plain element's particle, which is neither an energy particle nor a
	// figure and is not at rest: its common cases without the calls (MovementStep.cpp), for
	// an element of the given Falldown. The step calls it through the element's PlainMover,
	// which PlainMoverFor picks.
	template <int FALLDOWN>
	void MovePlainParticle(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx, float gy);
	using PlainMover = void (*)(Simulation& sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		float gx, float gy);
	template <int FALLDOWN>
	static void MovePlainParticleOf(Simulation& sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		float gx, float gy);
	static PlainMover PlainMoverFor(int falldown);
	// The stage of the full routine at which MovePlainParticle hands a particle on, with the
	// direction it drew for the settling stages.
	enum class PlainOnward
	{
		POWDER_OR_LIQUID,     // MovePowderOrLiquid from the start
		BOUNCE,               // Bounce from the start
		SETTLE_LEFT,          // SettleAfterSlides, every slide refused
		SETTLE_RIGHT,
		ACROSS_GRAVITY_LEFT,  // a liquid in its own body: the search across the gravity, then
		ACROSS_GRAVITY_RIGHT, // SettleAfterSlides unless it tries nothing
	};
	void MovePlainParticleOnward(int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, float gx,
		float gy, PlainOnward stage);
	bool SpreadAlongRow(int i, int x, int y, int d, int reach, int cx, int cy, int fy, float fyf, float cyf);
	bool SpreadAcrossGravity(int i, int x, int y, int d, int reach, int cx, int cy, float cxf, float cyf,
		const GravityWalk* walked = nullptr);
	// The direction of a liquid's spreading search at a pixel: its gravity there.
	void SpreadingDirection(int t, int x, int y, float& hx, float& hy) const;
	// That direction at a pixel inside the grid, divided by its larger component; false where
	// it is too weak to follow.
	bool NormalisedGravity(int t, int x, int y, float& hx, float& hy) const;
	// SpreadAcrossGravity's sideways walk.
	struct GravityWalk
	{
		float px, py; // the position reached
		int ix, iy;   // its pixel
		int step, reach;
		float side;                         // 1 or -1
		float previousX = 0, previousY = 0; // the direction of the last step
		// The cell of the pixel reached, none at the start (whose wall is not tested), and
		// whether it has no wall.
		unsigned cellX = ~0u, cellY = ~0u;
		bool cellClear = false;
	};
	// Walks on through pixels of liquid t without a wall: false when it stopped on a pixel that
	// is not one, true when the walk is over (its reach, the grid's edge or too weak a gravity).
	bool WalkAcrossGravity(int t, GravityWalk& walk) const;
	// The same walk from its start, outside radial mode, for the shorter path: through cells
	// whose gravity points straight along the column, the same way as at the start, it steps
	// along the row without working the direction out again; from the first other cell on,
	// WalkAcrossGravity goes on. `runTest` false leaves out the test of the whole run at once,
	// for a caller that has just seen it fail.
	bool WalkAcrossStraightGravity(int t, GravityWalk& walk, bool runTest = true) const;
	// The pixel holds this liquid and no wall; the searches go through such pixels.
	bool OwnLiquidAt(int t, int x, int y) const;
	// The pixel holds this liquid, with no wall or a STREAMLINE.
	bool SpreadContinues(int t, int x, int y) const;

	// [SECTION] State of the frame
	// Marks of the LOVE and LOLZ passes, one per 9x9 block, [x / 9][y / 9]; zero between frames.
	static constexpr int PATTERN_BLOCKS_X = 68;
	static constexpr int PATTERN_BLOCKS_Y = 42;
	int loveMarks[PATTERN_BLOCKS_X][PATTERN_BLOCKS_Y] = {};
	int lolzMarks[PATTERN_BLOCKS_X][PATTERN_BLOCKS_Y] = {};
	// The columns of each row that received Game-of-Life neighbour counts in this frame's
	// counting sweep (first > last when none), so that the deciding sweep visits only those.
	short golFirstColumn[YRES] = {};
	short golLastColumn[YRES] = {};
	// The liquid-levelling flood's explicit stack, kept between calls.
	std::vector<SpanFrame> waterFloodFrames;
	// What the shorter path of the particle step reads of an element: whether it may take it,
	// the fields it needs and the rules that apply, as PLAIN_* bits (PlainParticleStep.cpp).
	// Worked out at the start of every frame's particle loop and again after a script ran,
	// since only scripts change elements during a frame.
	struct PlainElement
	{
		bool plain;
		unsigned char heatConduct;
		unsigned short rules;
		float airLoss, airDrag, hotAir, gravity, loss, advection, diffusion;
		float highTemperature, lowTemperature;
		// The temperature transitions' targets, -1 for none and PT_NUM + 1 for any value past
		// the table (which none of the transition's tests tells from another such value).
		short highTemperatureTarget, lowTemperatureTarget;
		// The pressures past which a pressure transition may happen (the low one below, the
		// Newtonian one for the field's strength), infinite where it has none.
		float highPressure, lowPressure, newtonianPressure;
		UpdateFunction update;
	};
	PlainElement plainElements[PT_NUM] = {};
	// How the step moves each element's particles, worked out with plainElements.
	PlainMover plainMovers[PT_NUM] = {};
	bool plainElementsStale = true;
};

static_assert(sizeof(Simulation) > 8 * 1024 * 1024, "too large for a thread's stack: create it on the heap");
