#pragma once
// One process-wide instance of T, made on first use and destroyed at exit. The first use
// constructs it exactly once even when two threads get there together (a function-local
// static); anything more the instance needs between threads is its own business.

template <typename T> class Singleton
{
public:
	static T& Instance()
	{
		static T instance;
		return instance;
	}

	Singleton(const Singleton&) = delete;
	Singleton& operator=(const Singleton&) = delete;

protected:
	Singleton() = default;
	virtual ~Singleton() = default;
};
