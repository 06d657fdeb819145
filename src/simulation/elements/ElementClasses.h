#pragma once
// The built-in element classes, one block per element in element-number order. Each
// constructor stores its element's values and callbacks over the Element defaults; the classes
// add no fields, so the catalogue keeps plain Element copies. A class declares update or
// graphics only when its element owns that callback; elements that share one point to the
// owner's function (LAVA and PLSM hold Element_FIRE::update).

#include "simulation/Element.h"
#include "simulation/ElementNumbers.h"
#include "simulation/GameOfLife.h"
#include "simulation/Particle.h"
#include "simulation/SimulationConstants.h"
#include "simulation/elements/NeighbourBlock.h"

class PixelBuffer;
class RendererBase;
class Simulation;
struct Stickman;

class Element_NONE : public Element
{
public:
	Element_NONE();
	// The menu icon: a red cross on black.
	static PixelBuffer* iconGen(int, int width, int height);
};

class Element_DUST : public Element
{
public:
	Element_DUST();
};

class Element_WATR : public Element
{
public:
	Element_WATR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// Whether the update has anything to do at (x, y): only salt, rubidium or fire in the 5x5
	// block around it, or a block reaching past the grid, where the scan tests each pixel.
	static bool HasWork(const int pmap[][XRES], int x, int y)
	{
		bool oneType;
		return HasWork(pmap, x, y, oneType);
	}
	// The same, telling besides whether the block lies inside the grid and is all of the
	// centre's type, in which case none of the centre's eight neighbours is empty or unlike it.
	static bool HasWork(const int pmap[][XRES], int x, int y, bool& oneType)
	{
		oneType = false;
		return !BlockInsideGrid(x, y) || BlockHasTypeNotingOneType(pmap, x, y, oneType, PT_SALT, PT_RBDM, PT_LRBD, PT_FIRE);
	}
	// Water i next to SALT: it may turn salty and dissolve the salt. 1 when i is gone.
	static int dissolveSalt(Simulation* sim, int i, int x, int y, int salt, int saltX, int saltY);
	// Water i next to particle n of type rt: the rubidium and fire checks of the waters;
	// distilled water reacts at any temperature and puts out every fire. 1 when i is gone.
	// Nearly every neighbour of a water is neither, so that test is made here, inline.
	static int meetRubidiumOrFire(Simulation* sim, int i, int x, int y, int rt, int n, bool distilled)
	{
		if (rt != PT_RBDM && rt != PT_LRBD && rt != PT_FIRE)
			return 0;
		return reactWithRubidiumOrFire(sim, i, x, y, rt, n, distilled);
	}
	static int reactWithRubidiumOrFire(Simulation* sim, int i, int x, int y, int rt, int n, bool distilled);
};

class Element_OIL : public Element
{
public:
	Element_OIL();
};

class Element_FIRE : public Element
{
public:
	Element_FIRE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The fire rules that replace the temperature transitions while heat simulation is off:
	// melting, thawing and quenching. Called only by update.
	static int updateLegacy(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		Particle* parts, int pmap[YRES][XRES]);
	// The flame colour of a ramp of 200 red, green, blue triples at position life (clamped to
	// the ramp), for the particle and for the fire layer at full strength.
	static void drawFlame(const unsigned char* ramp, float life, int* colourR, int* colourG, int* colourB, int* glowA,
		int* glowR, int* glowG, int* glowB);
};

class Element_STNE : public Element
{
public:
	Element_STNE();
};

class Element_LAVA : public Element
{
public:
	Element_LAVA();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_GUNP : public Element
{
public:
	Element_GUNP();
};

class Element_NITR : public Element
{
public:
	Element_NITR();
};

class Element_CLNE : public Element
{
public:
	Element_CLNE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// A clone learns while its ctype names no element it can emit: no element 1..255, a
	// disabled one, or LIFE with a kind outside 0..23.
	static bool isLearning(Simulation* sim, const Particle& clone);
	// Learns the element of the last suitable particle of the 3x3 block (photons first on each
	// pixel); skip lists the elements never learned. LIFE always, and LAVA when lavaMaterial
	// is set, also bring their ctype into the clone's tmp.
	static void learn(Simulation* sim, int i, int x, int y, const int* skip, int skipCount, bool lavaMaterial);
	// One particle of the learned element into a random pixel of the 3x3 block.
	static void emitOnce(Simulation* sim, int i, int x, int y);
};

class Element_GAS : public Element
{
public:
	Element_GAS();
};

class Element_PLEX : public Element
{
public:
	Element_PLEX();
};

class Element_GOO : public Element
{
public:
	Element_GOO();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_ICEI : public Element
{
public:
	Element_ICEI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// Ice and snow made from freeze water cool by 1 K a frame.
	static void coolFrozenFreezeWater(Particle& part);
};

class Element_METL : public Element
{
public:
	Element_METL();
};

class Element_SPRK : public Element
{
public:
	Element_SPRK();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_SNOW : public Element
{
public:
	Element_SNOW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_WOOD : public Element
{
public:
	Element_WOOD();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_NEUT : public Element
{
public:
	Element_NEUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Spreads n / 50 particles of type (at least 1, at most 340) from (x, y) in random
	// directions, each a fresh particle; 0, or -1 when it did nothing or ran out of slots.
	static int createBurst(Simulation* sim, int n, int x, int y, float temp, int type);
};

class Element_PLUT : public Element
{
public:
	Element_PLUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PLNT : public Element
{
public:
	Element_PLNT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_ACID : public Element
{
public:
	Element_ACID();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The dissolving scan of ACID (acid true: also its fire and steam reactions) and CAUS.
	// 1 when the particle is gone.
	static int dissolve(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES], bool acid);
};

class Element_VOID : public Element
{
public:
	Element_VOID();
};

class Element_WTRV : public Element
{
public:
	Element_WTRV();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_CNCT : public Element
{
public:
	Element_CNCT();
};

class Element_DSTW : public Element
{
public:
	Element_DSTW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SALT : public Element
{
public:
	Element_SALT();
};

class Element_SLTW : public Element
{
public:
	Element_SLTW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_DMND : public Element
{
public:
	Element_DMND();
};

class Element_BMTL : public Element
{
public:
	Element_BMTL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BRMT : public Element
{
public:
	Element_BRMT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PHOT : public Element
{
public:
	Element_PHOT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The colour of a wavelength mask: the set bits among 18..29 (red), 9..20 (green) and
	// 0..11 (blue), each count scaled by 624 / (total + 1). Channels may exceed 255.
	static void wavelengthColour(int mask, int& r, int& g, int& b);
};

class Element_URAN : public Element
{
public:
	Element_URAN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_WAX : public Element
{
public:
	Element_WAX();
};

class Element_MWAX : public Element
{
public:
	Element_MWAX();
};

class Element_PSCN : public Element
{
public:
	Element_PSCN();
};

class Element_NSCN : public Element
{
public:
	Element_NSCN();
};

class Element_LNTG : public Element
{
public:
	Element_LNTG();
};

class Element_INSL : public Element
{
public:
	Element_INSL();
};

class Element_BHOL : public Element
{
public:
	Element_BHOL();
};

class Element_WHOL : public Element
{
public:
	Element_WHOL();
};

class Element_RBDM : public Element
{
public:
	Element_RBDM();
};

class Element_LRBD : public Element
{
public:
	Element_LRBD();
};

class Element_NTCT : public Element
{
public:
	Element_NTCT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SAND : public Element
{
public:
	Element_SAND();
};

class Element_GLAS : public Element
{
public:
	Element_GLAS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PTCT : public Element
{
public:
	Element_PTCT();
};

class Element_BGLA : public Element
{
public:
	Element_BGLA();
};

class Element_THDR : public Element
{
public:
	Element_THDR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_PLSM : public Element
{
public:
	Element_PLSM();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_ETRD : public Element
{
public:
	Element_ETRD();
};

class Element_NICE : public Element
{
public:
	Element_NICE();
};

class Element_NBLE : public Element
{
public:
	Element_NBLE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BTRY : public Element
{
public:
	Element_BTRY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_LCRY : public Element
{
public:
	Element_LCRY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_STKM : public Element
{
public:
	Element_STKM();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Puts the legs of a figure in their rest pose around its body, particle i.
	static void initLegs(Simulation* sim, Stickman* figure, int i);
	// The shared routine of every stick figure: legs, walking, picking up elements, shooting,
	// damage and death. 1 when the body is gone.
	static int run(Stickman* figure, Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours,
		Particle* parts, int pmap[YRES][XRES]);
	// What the pixel (x, y) does to the figure whose body is particle i.
	static void interact(Simulation* sim, Stickman* figure, int i, int x, int y);
};

class Element_SWCH : public Element
{
public:
	Element_SWCH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_SMKE : public Element
{
public:
	Element_SMKE();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_DESL : public Element
{
public:
	Element_DESL();
};

class Element_COAL : public Element
{
public:
	Element_COAL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The update of COAL (crumbles true) and BCOL (crumbles false).
	static int burn(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES], bool crumbles);
};

class Element_LO2 : public Element
{
public:
	Element_LO2();
};

class Element_O2 : public Element
{
public:
	Element_O2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_INWR : public Element
{
public:
	Element_INWR();
};

class Element_YEST : public Element
{
public:
	Element_YEST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_DYST : public Element
{
public:
	Element_DYST();
};

class Element_THRM : public Element
{
public:
	Element_THRM();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_GLOW : public Element
{
public:
	Element_GLOW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_BRCK : public Element
{
public:
	Element_BRCK();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_HFLM : public Element
{
public:
	Element_HFLM();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_FIRW : public Element
{
public:
	Element_FIRW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Bursts rocket i at (x, y) into 40 sparks of the colour 0xRRGGBB and removes it (FWRK too).
	static void burst(Simulation* sim, int i, int x, int y, int colour);
};

class Element_FUSE : public Element
{
public:
	Element_FUSE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_FSEP : public Element
{
public:
	Element_FSEP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_AMTR : public Element
{
public:
	Element_AMTR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BCOL : public Element
{
public:
	Element_BCOL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PCLN : public Element
{
public:
	Element_PCLN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The emission of a powered clone (PCLN, PBCN): a ring of photons, a block of LIFE or one
	// particle of the learned element.
	static void emitPowered(Simulation* sim, int i, int x, int y);
};

class Element_HSWC : public Element
{
public:
	Element_HSWC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_IRON : public Element
{
public:
	Element_IRON();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_MORT : public Element
{
public:
	Element_MORT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_LIFE : public Element
{
public:
	Element_LIFE();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The colours of the Game-of-Life kinds, filled once per process; read by graphics.
	static int colourTable[GOL_KIND_COUNT];
};

class Element_DLAY : public Element
{
public:
	Element_DLAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_CO2 : public Element
{
public:
	Element_CO2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_DRIC : public Element
{
public:
	Element_DRIC();
};

class Element_CBNW : public Element
{
public:
	Element_CBNW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_STOR : public Element
{
public:
	Element_STOR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_PVOD : public Element
{
public:
	Element_PVOD();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_CONV : public Element
{
public:
	Element_CONV();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_CAUS : public Element
{
public:
	Element_CAUS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_LIGH : public Element
{
public:
	Element_LIGH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The nearest particle with life (not i, no NEUT, PHOT, THDR or LIGH) closer than range
	// (-1: the grid diagonal) by Manhattan distance; the lowest index wins ties; -1 when none.
	static int nearestPart(Simulation* sim, int i, int range);
	// The first particle of type in the 5x5 square around particle i, or -1.
	static int contactPartOfType(Simulation* sim, int i, int type);
	// One point of a bolt; true when the point swallows the bolt (a hole or an accepting void).
	static bool createSegment(Simulation* sim, int x, int y, int type, int temp, int life, int tmp, int tmp2);
	// The points of the line from (x1, y1) to (x2, y2), both ends included, until one swallows it.
	static void createLine(Simulation* sim, int x1, int y1, int x2, int y2, int type, int temp, int life, int tmp,
		int tmp2);
};

class Element_TESC : public Element
{
public:
	Element_TESC();
};

class Element_DEST : public Element
{
public:
	Element_DEST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_SPNG : public Element
{
public:
	Element_SPNG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_RIME : public Element
{
public:
	Element_RIME();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_FOG : public Element
{
public:
	Element_FOG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BCLN : public Element
{
public:
	Element_BCLN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_LOVE : public Element
{
public:
	Element_LOVE();
};

class Element_DEUT : public Element
{
public:
	Element_DEUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_WARP : public Element
{
public:
	Element_WARP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_PUMP : public Element
{
public:
	Element_PUMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Keeps a pump (and GPMP) within 256 K of 0 °C while it is on.
	static void clampTemperature(Particle& part);
};

class Element_FWRK : public Element
{
public:
	Element_FWRK();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PIPE : public Element
{
public:
	Element_PIPE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Passes the particle stored in segment i on along the pipe; count is the number of
	// hand-overs made so far in this push, origin the segment whose update started it.
	static void pushParticle(Simulation* sim, int i, int count, int origin);
	// The three copies of the stored-particle encoding (type in tmp's low byte, temp, life in
	// tmp2, tmp in aux1, ctype in aux2).
	static void transferPartToPipe(Particle* part, Particle* segment);
	static void transferPipeToPart(Particle* segment, Particle* part);
	static void transferPipeToPipe(Particle* source, Particle* destination);
	// A stored tmp or ctype back from its float: truncated, saturated at the int range (a stored
	// 0x7FFFFFFF comes back from the float 2^31), 0 for a NaN.
	static int storedInt(float value);
};

class Element_FRZZ : public Element
{
public:
	Element_FRZZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_FRZW : public Element
{
public:
	Element_FRZW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_GRAV : public Element
{
public:
	Element_GRAV();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_BIZR : public Element
{
public:
	Element_BIZR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_BIZRG : public Element
{
public:
	Element_BIZRG();
};

class Element_BIZRS : public Element
{
public:
	Element_BIZRS();
};

class Element_INST : public Element
{
public:
	Element_INST();
};

class Element_ISOZ : public Element
{
public:
	Element_ISOZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_ISZS : public Element
{
public:
	Element_ISZS();
};

class Element_PRTI : public Element
{
public:
	Element_PRTI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The channel of a portal at this temperature, 0..100.
	static int channelOf(float temp);
	// A channel read back from a portal's tmp, which anything may have written: limited to
	// 0..100 before it indexes the portal store.
	static int clampChannel(int channel);
	// Moves the four orbit distances and angles kept in the bytes of life and ctype (inward
	// for PRTI, outward for PRTO), starting from random bytes when a word is 0.
	static void animateOrbits(Simulation* sim, Particle& portal, bool outward);
};

class Element_PRTO : public Element
{
public:
	Element_PRTO();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_PSTE : public Element
{
public:
	Element_PSTE();
};

class Element_PSTS : public Element
{
public:
	Element_PSTS();
};

class Element_ANAR : public Element
{
public:
	Element_ANAR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_VINE : public Element
{
public:
	Element_VINE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_INVIS : public Element
{
public:
	Element_INVIS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_116 : public Element
{
public:
	Element_116();
};

class Element_SPAWN2 : public Element
{
public:
	Element_SPAWN2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SPAWN : public Element
{
public:
	Element_SPAWN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SHLD1 : public Element
{
public:
	Element_SHLD1();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// Fills the empty pixels of the 3x3 square centred on (x, y) with SHLD1, giving each the
	// life given, or leaving the life it was created with when life is negative.
	static void growShield(Simulation* sim, int x, int y, int life);
};

class Element_SHLD2 : public Element
{
public:
	Element_SHLD2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SHLD3 : public Element
{
public:
	Element_SHLD3();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SHLD4 : public Element
{
public:
	Element_SHLD4();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_LOLZ : public Element
{
public:
	Element_LOLZ();
};

class Element_WIFI : public Element
{
public:
	Element_WIFI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_FILT : public Element
{
public:
	Element_FILT();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The five-wavelength band a filter of this temperature lets through: 0x1F << n, n rising
	// by one every 40 K above 273 K, within 0..25.
	static int wavelengthBand(float temperature);
};

class Element_ARAY : public Element
{
public:
	Element_ARAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BRAY : public Element
{
public:
	Element_BRAY();
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_STKM2 : public Element
{
public:
	Element_STKM2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BOMB : public Element
{
public:
	Element_BOMB();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_C5 : public Element
{
public:
	Element_C5();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_SING : public Element
{
public:
	Element_SING();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_QRTZ : public Element
{
public:
	Element_QRTZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_PQRT : public Element
{
public:
	Element_PQRT();
};

class Element_EMP : public Element
{
public:
	Element_EMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_BREC : public Element
{
public:
	Element_BREC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_ELEC : public Element
{
public:
	Element_ELEC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_ACEL : public Element
{
public:
	Element_ACEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// The update of ACEL and DCEL: multiplies the velocity of every moving particle straight
	// beside particle i by factor, and records in i's tmp whether there was one.
	static int changeNeighbourSpeeds(Simulation* sim, int i, int x, int y, float factor);
};

class Element_DCEL : public Element
{
public:
	Element_DCEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BANG : public Element
{
public:
	Element_BANG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_IGNT : public Element
{
public:
	Element_IGNT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_BOYL : public Element
{
public:
	Element_BOYL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_GEL : public Element
{
public:
	Element_GEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_TRON : public Element
{
public:
	Element_TRON();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	static constexpr int ColourCount = 32;
	// Trail colours by hue; tmp bits 11-15 select the entry.
	static int colourTable[ColourCount];
	static void initColours();
	// Whether a head may count the pixel holding mapEntry as free when it would get there
	// after `steps` more moves: empty, an open switch, pressurised INVIS, or a particle that
	// will have died by then.
	static bool canMoveTo(Simulation* sim, int mapEntry, int steps);
	// The usable pixels of the look-ahead triangle of a head at (x, y) facing direction,
	// count deep.
	static int probeDirection(Simulation* sim, int x, int y, int direction, int count);
	// Creates the next head of particle i's trail at (x, y); 1, or -1 when no particle could
	// be created there.
	static int newHead(Simulation* sim, int x, int y, int i, int direction);
};

class Element_TTAN : public Element
{
public:
	Element_TTAN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_EXOT : public Element
{
public:
	Element_EXOT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_146 : public Element
{
public:
	Element_146();
};

class Element_EMBR : public Element
{
public:
	Element_EMBR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_H2 : public Element
{
public:
	Element_H2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// A particle of type at a random pixel of the 3x3 block around (x, y), created anywhere;
	// null when that failed. The fusion of H2, O2 and CO2 makes its products with it.
	static Particle* createFusionProduct(Simulation* sim, int x, int y, int type);
};

class Element_SOAP : public Element
{
public:
	Element_SOAP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Links soap particle a to b: a before b when b has no previous particle, else b before a
	// when b has no next one.
	static void attach(Particle* parts, int a, int b);
	// The next (previous) particle of soap i, or -1 when it has none or its link is broken:
	// out of range, not soap, or not linking back. Everything that follows links uses these.
	static int nextLink(const Simulation* sim, int i);
	static int previousLink(const Simulation* sim, int i);
	// The part of update for active soap.
	static void updateActive(Simulation* sim, int i, int x, int y, Particle* parts, int pmap[YRES][XRES]);
};

class Element_NBHL : public Element
{
public:
	Element_NBHL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_NWHL : public Element
{
public:
	Element_NWHL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_MERC : public Element
{
public:
	Element_MERC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// The units a drop at this temperature holds at most; draws one random number.
	static int capacity(Simulation* sim, float temp);
};

class Element_PBCN : public Element
{
public:
	Element_PBCN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_GPMP : public Element
{
public:
	Element_GPMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_CLST : public Element
{
public:
	Element_CLST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_WIRE : public Element
{
public:
	Element_WIRE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_GBMB : public Element
{
public:
	Element_GBMB();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_FIGH : public Element
{
public:
	Element_FIGH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_FRAY : public Element
{
public:
	Element_FRAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_REPL : public Element
{
public:
	Element_REPL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_PPIP : public Element
{
public:
	Element_PPIP();
	// Marks every PPIP connected to (x, y) with the trigger of a PSCN, NSCN or INST spark; the
	// next frame turns the marks into the pipes' triggers.
	static void floodTrigger(Simulation* sim, int x, int y, int sparkElement);
};

class Element_DTEC : public Element
{
public:
	Element_DTEC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_DMG : public Element
{
public:
	Element_DMG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_TSNS : public Element
{
public:
	Element_TSNS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};

class Element_VIBR : public Element
{
public:
	Element_VIBR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
};

class Element_BVBR : public Element
{
public:
	Element_BVBR();
};

class Element_CRAY : public Element
{
public:
	Element_CRAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	// The colour of a wavelength mask as an opaque decoration 0xFFRRGGBB, channels within 0..255.
	static unsigned int spectrumToColour(int mask);
};

class Element_PSTN : public Element
{
public:
	Element_PSTN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
	static int graphics(RendererBase* ren, Particle* p, int x, int y, int* pixelMode, int* colourA, int* colourR,
		int* colourG, int* colourB, int* glowA, int* glowR, int* glowG, int* glowB);
	// Moves the line of particles that starts at (x, y) in direction (dx, dy); the number of
	// pixels moved.
	static int moveStack(Simulation* sim, int x, int y, int dx, int dy, int maxSize, int amount, bool retract,
		bool nested);
};

class Element_FRME : public Element
{
public:
	Element_FRME();
};

class Element_ERAY : public Element
{
public:
	Element_ERAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int unlikeNeighbours, Particle* parts,
		int pmap[YRES][XRES]);
};
