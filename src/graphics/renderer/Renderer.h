#pragma once
// Draws one Simulation into the pixels of one Graphics each frame: the air, gravity and wall
// layers, the particles, the fire layer, the EMP flash, gravity zones, signs and gravity
// lensing, in that order, as the render, display and colour modes choose. It also keeps what
// outlives a frame: the per-cell fire layers, the persistence image, the per-element graphics
// cache and the zoom window settings.
//
// The operations live in several files: Renderer.cpp (construction, modes, frame
// composition, fire, flash, zoom and the drawing helpers), RenderLayers.cpp (air, gravity,
// walls, zones, signs, lensing and the wall icons), ParticleDrawing.cpp, BlurDrawing.cpp
// (the blur of one particle and of runs of them) and BlobDrawing.cpp (runs of blobs).

#include "common/Point.h"
#include "graphics/Canvas.h"
#include "graphics/Graphics.h"
#include "graphics/Pixel.h"
#include "graphics/renderer/RenderModes.h"
#include "simulation/RendererBase.h"
#include "simulation/SimulationConstants.h"

#include <memory>
#include <string>
#include <vector>

class PixelBuffer;
class Simulation;
struct Particle;

// A named combination of modes that the game screen and the render options load by number.
struct RenderPreset
{
	std::string name;
	std::vector<unsigned int> renderModes;
	std::vector<unsigned int> displayModes;
	unsigned int colourMode = 0;
};

// The look of one particle as particle drawing works it out: its pixel mode, its colour with
// alpha and its fire colour with alpha.
struct ParticleLook
{
	unsigned int pixelMode;
	int colourA, colourR, colourG, colourB;
	int fireA, fireR, fireG, fireB;
};

// Hot glow's three colour terms depend on the element's melting point and the whole kelvins
// of the particle's distance below it, 0..800: one table per element saves three sines per
// particle and gives the very same terms.
struct HotGlowShades
{
	static constexpr int SPAN = 800;
	float high = 0;
	float red[SPAN + 1];
	double green[SPAN + 1];
	double blue[SPAN + 1];
	// The finished, clamped colours per span for one colour before the glow (the element's
	// shared look, the same for every particle of a frame), or none yet.
	bool shadedReady = false;
	pixel shadedBase = 0;
	pixel shaded[SPAN + 1];
};

class Renderer : public RendererBase
{
public:
	static constexpr int PRESET_COUNT = 11;
	static constexpr int FIRE_KERNEL_SIZE = 12;

	std::vector<unsigned int> renderModes; // in the order added
	unsigned int renderFlags;              // OR of renderModes
	unsigned int colourMode;
	std::vector<unsigned int> displayModes;
	unsigned int displayFlags; // OR of displayModes
	RenderPreset presets[PRESET_COUNT];
	// Fire layers, one value per cell. The particles and the glowing walls feed them; the fire
	// pass draws and decays them.
	unsigned char fireR[YCELLS][XCELLS];
	unsigned char fireG[YCELLS][XCELLS];
	unsigned char fireB[YCELLS][XCELLS];
	int fireKernel[FIRE_KERNEL_SIZE][FIRE_KERNEL_SIZE]; // alpha of one fire cell's spot
	// flameGradient and plasmaGradient are in RendererBase.
	bool gravityZonesEnabled; // set by the game screen while a gravity-wall tool is selected
	bool gravityFieldEnabled;
	// decorations is in RendererBase.
	bool blackDecorations; // only near-black opaque decorations count, drawn pure black
	bool debugLines;
	// sim is in RendererBase.
	Graphics* graphics; // the surface drawn into, not owned
	// graphicsCache is in RendererBase.
	pixel sampleColour;
	int mouseX, mouseY; // simulation pixels, set by the game screen
	ui::Point zoomWindowPosition;
	ui::Point zoomScopePosition;
	int zoomScopeSize;
	int zoomEnabled;
	int zoomFactor;
	// Where the drawing goes: the surface's pixels, or warpBuffer during a warp frame. Always
	// Graphics::WIDTH pixels to a row.
	pixel* frame;
	std::unique_ptr<pixel[]> persistentBuffer; // [YRES][Graphics::WIDTH]
	std::unique_ptr<pixel[]> warpBuffer;       // [Graphics::HEIGHT][Graphics::WIDTH]
	int gridSize; // grid spacing in cells, 0 = no grid
	// Particle drawing works out an element's look once per frame when it depends on the
	// element alone. Only the tests turn this off, to show that it changes nothing.
	bool shareElementLooks = true;

	Renderer(Graphics* graphics, Simulation* sim);
	~Renderer() override;

	// [SECTION] Modes
	void AddRenderMode(unsigned int mode);
	void RemoveRenderMode(unsigned int mode);
	void SetRenderModes(std::vector<unsigned int> modes);
	std::vector<unsigned int> GetRenderModes() const { return renderModes; }
	// The air displays are exclusive: adding one drops the others.
	void AddDisplayMode(unsigned int mode);
	void RemoveDisplayMode(unsigned int mode);
	void SetDisplayModes(std::vector<unsigned int> modes);
	std::vector<unsigned int> GetDisplayModes() const { return displayModes; }
	void SetColourMode(unsigned int mode) { colourMode = mode; }
	unsigned int GetColourMode() const { return colourMode; }
	// size has no effect; it is part of the scripting call's signature.
	void BuildFireKernel(int size, float intensity);

	// [SECTION] Per frame
	void ClearFrame();
	void Render();
	void DrawZoomWindow();
	void SampleColourAt(int x, int y);
	// A new 612 x 384 copy of the simulation area of the frame; the caller owns it.
	PixelBuffer* CopySimulationArea() const;
	// Clears the fire layers and the persistence image.
	void ClearAccumulatedEffects();
	// Draws and decays the fire layers; the save renderer runs it on its own to build up
	// fire over frames without stepping the simulation.
	void DrawFire();

	// [SECTION] Drawing on the frame, clipped to the surface as the Graphics operations are
	Canvas Target() const { return Canvas(frame, Graphics::WIDTH, Graphics::HEIGHT); }
	void BlendPixel(int x, int y, int r, int g, int b, int a) { Target().BlendPixel(x, y, r, g, b, a); }
	void AddPixel(int x, int y, int r, int g, int b, int a) { Target().AddPixel(x, y, r, g, b, a); }
	// The eight neighbours of (x, y) blended: the sides at sideAlpha, the corners at cornerAlpha.
	void BlendHalo(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha);
	void BlendBlob(int x, int y, int r, int g, int b) { BlendHalo(x, y, r, g, b, 112, 64); }
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void ClearRect(int x, int y, int w, int h);
	void DrawImage(const pixel* data, int x, int y, int w, int h, int a);
	int DrawCharacter(int x, int y, unsigned char character, int r, int g, int b, int a);
	void DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	void DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	// Marker drawing over the simulation area: light grey on dark pixels, dark grey on light.
	void XorLine(int x1, int y1, int x2, int y2);
	void XorBitmap(const unsigned char* bitmap, int x, int y, int w, int h);
	void XorDottedRect(int x, int y, int w, int h);

	// [SECTION] Layers (RenderLayers.cpp)
	void DrawAir();
	void DrawGravityField();
	void DrawWalls();
	void DrawGravityZones();
	void DrawSigns();
	void DrawGravityLensing(const pixel* source);
	// The menu icon of a wall type; null for a type outside the wall table.
	static PixelBuffer* MakeWallIcon(int wallType, int width, int height);

	// [SECTION] Particles (ParticleDrawing.cpp)
	void DrawParticles();

private:
	void RecomputeRenderFlags();
	void RecomputeDisplayFlags();
	void DrawEmpFlash();
	void StorePersistence();
	void XorPixel(int x, int y);
	void DrawGrid();
	void DrawStickman(const Particle& particle, int nx, int ny, int colourR, int colourG, int colourB);
	void DrawBlob(int nx, int ny, int r, int g, int b);
	void DrawParticleLook(Particle& particle, int type, int nx, int ny, const ParticleLook& look);
	// The walk's per-frame memo of element looks (ParticleDrawing.cpp).
	struct FrameLooks;
	// A glowing memo's colour for a particle's heat; the first of an element's particles builds
	// what the rest look up.
	pixel SharedGlow(FrameLooks& looks, int type, float temperature, const ParticleLook& look);
	[[gnu::noinline]] pixel SharedGlowFirst(FrameLooks& looks, int type, float temperature, const ParticleLook& look);
	bool DrawSharedLook(FrameLooks& looks, Particle& particle, int type, int nx, int ny, ParticleLook& look);
	[[gnu::noinline]] void DrawParticleFully(FrameLooks& looks, int index, int nx, int ny, bool ownColour);
	void DrawBlur(int nx, int ny, int r, int g, int b);
	// Blurs (each perhaps on its own flat pixel) are held back while they continue a row of one
	// colour, and blobs while they continue a row, and drawn together.
	void QueueBlur(int nx, int ny, int r, int g, int b, bool flat);
	void QueueBlob(int nx, int ny, pixel colour);
	bool AnyQueued() const { return (pendingBlurs.count | pendingBlobs.count) != 0; }
	void FlushQueued();
	void DrawBlurRun(int x0, int y, int count, int r, int g, int b, bool flat);
	void DrawBlobRun();
	// A look's mark on the fire layers of its cell.
	struct FireFeed
	{
		bool blend = false, add = false;
		int keep = 0, blendR = 0, blendG = 0, blendB = 0;
		int addR = 0, addG = 0, addB = 0;
	};
	static FireFeed MakeFireFeed(const ParticleLook& look);
	void FeedFire(int nx, int ny, const ParticleLook& look);
	void FeedFire(int nx, int ny, const FireFeed& feed);
	void ApplyHotGlow(int type, float temperature, int& colourR, int& colourG, int& colourB);
	// The element's glow terms for its present melting point, built when missing or out of
	// date; null where the glow is not defined for it (its particles do not glow).
	HotGlowShades* HotGlowTable(int type);
	// The colour (0..255 channels) after hot glow and the clamp, as a pixel.
	pixel HotGlowPixel(int type, float temperature, int colourR, int colourG, int colourB);
	pixel ShadeAndKeepHotGlow(int type, float temperature, int colourR, int colourG, int colourB);
	void TraceStreamline(int cellX, int cellY);

	// Consecutive particles whose only mark on the frame is a blur of one colour, each after a
	// flat pixel or each without, one pixel apart along a row, not drawn yet. Anything else
	// that draws on the frame draws them first.
	struct BlurRun
	{
		int x0 = 0, y = 0, count = 0;
		int r = 0, g = 0, b = 0;
		bool flat = false;
	};
	BlurRun pendingBlurs;
	// Consecutive blobs one pixel apart along a row, each in its own colour, whose whole halo
	// lies on the frame, not drawn yet; never pending together with blurs.
	struct BlobRun
	{
		int x0 = 0, y = 0, count = 0;
		pixel colours[XRES + 4]; // three past the last for the four-pixel reads
	};
	BlobRun pendingBlobs;

	// Per element, built on first use by ApplyHotGlow.
	std::unique_ptr<HotGlowShades> hotGlowShades[PT_NUM];
};
