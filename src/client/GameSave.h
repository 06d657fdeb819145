#pragma once
// The in-memory form of a save: a rectangle of the world in whole cells with its particles,
// walls, fans, signs, the settings that travel with a save and the palette that ties saved
// element numbers to element identifiers. Files, stamps, the clipboard, online saves and
// thumbnails all go through it.
//
// A save read from bytes keeps them, so it can drop its large arrays (Collapse) and rebuild
// them from the bytes later (Expand). The readers live in CurrentSaveReader.cpp and
// LegacySaveReader.cpp, the writer in CurrentSaveWriter.cpp.

#include "client/ParseException.h"
#include "common/Vector2d.h"
#include "simulation/Particle.h"
#include "simulation/Sign.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One per-cell map of a save: a single block of width × height values, row after row, and a
// table of pointers to the starts of the rows, so that map[y][x] is one lookup. The block and
// the row table are always created and released together.
template <typename T> class SaveCellMap
{
public:
	void Create(int width, int height)
	{
		std::size_t cells = std::size_t(width) * std::size_t(height);
		storage = std::make_unique<T[]>(cells); // value-initialised: every cell zero
		rows = std::make_unique<T*[]>(std::size_t(height));
		for (int y = 0; y < height; y++)
			rows[y] = storage.get() + std::size_t(y) * std::size_t(width);
	}
	void Release()
	{
		rows.reset();
		storage.reset();
	}
	bool Exists() const { return storage != nullptr; }
	T* operator[](int y) { return rows[y]; }
	const T* operator[](int y) const { return rows[y]; }
	T* Data() { return storage.get(); }
	const T* Data() const { return storage.get(); }

private:
	std::unique_ptr<T[]> storage;
	std::unique_ptr<T*[]> rows;
};

class GameSave
{
public:
	// An element identifier (such as "DEFAULT_PT_DUST") and the number its particles are
	// stored under.
	using PaletteItem = std::pair<std::string, int>;

	int blockWidth = 0;  // cells, 0..153
	int blockHeight = 0; // cells, 0..96
	int particlesCount = 0;
	// Room for PARTICLE_CAPACITY records whatever the size of the save; positions are pixels
	// relative to the save's top-left corner. Only the first particlesCount are meaningful, and
	// a record of type 0 among them is an empty slot.
	std::unique_ptr<Particle[]> particles;
	SaveCellMap<unsigned char> blockMap; // wall numbers of the wall table; 0 none, 5 fan
	SaveCellMap<float> fanVelX;          // meaningful only in fan cells
	SaveCellMap<float> fanVelY;
	bool waterEEnabled = false;
	bool legacyEnable = false;
	bool gravityEnable = false;
	bool paused = false;
	int gravityMode = 0;     // 0 vertical, 1 off, 2 radial
	int airMode = 0;         // 0..4
	std::vector<Sign> signs; // positions relative to the save; at most 16 after reading
	std::vector<PaletteItem> palette;
	bool expanded = false;        // the arrays exist and hold the save's content
	bool hasOriginalData = false; // originalData holds the bytes the save was read from
	std::vector<unsigned char> originalData;

	// An empty expanded save of this size in cells (cut to the world's 153 by 96); the caller
	// fills in the settings it saves.
	GameSave(int width, int height);
	// Reads a copy of the bytes at once. Throws ParseException (after printing its text).
	GameSave(const unsigned char* data, std::size_t length);
	// Takes the bytes, reads them once to check them, then collapses. Throws ParseException
	// (after printing its text).
	explicit GameSave(std::vector<unsigned char> data);
	// A deep copy; a collapsed save gives a collapsed copy with its own copy of the bytes.
	GameSave(const GameSave& other);
	GameSave& operator=(const GameSave&) = delete;
	~GameSave();

	// Drops the arrays of an expanded save that keeps its bytes; changes made to the arrays
	// since the bytes were read are lost.
	void Collapse();
	bool Collapsed() const { return !expanded; }
	// Rebuilds the arrays from the kept bytes. Throws ParseException; the save is then left
	// collapsed, without arrays.
	void Expand();

	// The save in the current format. A failure gives an EMPTY vector: a save file is never
	// empty, so callers must treat an empty result as an error and must not write it (nor
	// replace an existing file with it). A collapsed save is expanded first (ParseException).
	[[nodiscard]] std::vector<unsigned char> Serialise();
	// The same as a new buffer owned by the caller; null with length 0 on failure.
	[[nodiscard]] std::unique_ptr<unsigned char[]> Serialise(int& length);

	// Rotates, mirrors and moves the whole content: x' = a·x + b·y + tx, y' = c·x + d·y + ty,
	// then shifted so that the content starts at the top-left corner before the translation.
	// Content that leaves the new area (at most the world's size) is dropped. A collapsed
	// save is expanded first (ParseException). A matrix or translation that is not finite
	// leaves the save unchanged.
	void Transform(matrix2d transform, vector2d translate);

	// Appends a copy of the record; ignored for type 0 or once PARTICLE_CAPACITY are held.
	GameSave& operator<<(Particle particle);

private:
	// The readers and Transform start here: the size, no particles, every cell zero.
	void SetSize(int width, int height);
	void Dealloc();
	// Chooses the reader by the magic. Throws ParseException.
	void Read(const unsigned char* data, std::size_t length);
	void ReadCurrentFormat(const unsigned char* data, std::size_t length);
	void ReadLegacyFormat(const unsigned char* data, std::size_t length);
	// The current format as bytes; empty when writing fails.
	std::vector<unsigned char> SerialiseCurrentFormat() const;
	// Expand's steps without the checks: reset the settings and signs, read the kept bytes.
	// On failure the arrays are released and the save is left collapsed.
	void ExpandFromOriginalData();
};
